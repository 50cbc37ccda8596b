// The checks a real driver makes: every refused call returns its status and
// leaves a text that says what was refused, where and why.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"

namespace nicaiu_test {
namespace {

// NOLINTNEXTLINE(performance-no-int-to-ptr): a value the stand-in never handed out
const TaskHandle kBogus = reinterpret_cast<TaskHandle>(static_cast<std::uintptr_t>(0x1234));

// Shared target of the reads made through read(). Its 1024 elements must cover the largest size
// passed there, because the driver takes that size as the room it has.
double g_data[1024];
int32 g_read = 0;

// Reads with defaults that suit a correctly prepared task, so a case overrides only the argument
// it is about. An n of -1 asks for all samples of the finite acquisition, and size counts samples
// over all channels, not bytes.
int32 read(TaskHandle t, int32 n = -1, double timeout = 10.0, bool32 fill = 0, uInt32 size = 1024) {
  return DAQmxReadAnalogF64(t, n, timeout, fill, g_data, size, &g_read, nullptr);
}

// Adds a channel and hands back the raw status, so it serves both as set-up and as the refused
// call. The parameter order differs from the driver's: the limits come first and the channel name
// last, since those are varied more and less often here.
int32 chan(Task& t, const char* physical, double min = -10.0, double max = 10.0,
           int32 terminal = DAQmx_Val_Cfg_Default, int32 units = DAQmx_Val_Volts,
           const char* name = "") {
  return DAQmxCreateAIVoltageChan(t.handle(), physical, name, terminal, min, max, units, nullptr);
}

// One row of the table: settings, a call and the refusal expected from it. Tasks local to the
// lambda are destroyed before the test reads the error text, so that text has to outlive their
// cleanup.
struct Check {
  const char* name;
  // Pairs of variable and value, set before the call. An empty list leaves the defaults, which
  // differs from a pair with an empty value: NISIM_DEVICES set to nothing means no device at all.
  std::vector<std::pair<const char*, const char*>> env;
  std::function<int32()> call;  // the last driver call made is the one checked
  int32 code;
  std::vector<std::string> texts;  // each must be in the extended error text
};

const Check kChecks[] = {
    // Task handles.
    {"StartOfAnUnknownHandle",
     {},
     [] { return DAQmxStartTask(kBogus); },
     -200088,
     {"Task specified is invalid or does not exist.", "Function: DAQmxStartTask",
      "Task Handle: 0x1234"}},
    {"StopOfANullHandle",
     {},
     [] { return DAQmxStopTask(nullptr); },
     -200088,
     {"Task specified is invalid or does not exist.", "Function: DAQmxStopTask"}},
    {"ClearOfAnUnknownHandle",
     {},
     [] { return DAQmxClearTask(kBogus); },
     -200088,
     {"Function: DAQmxClearTask"}},
    {"ReadOfAnUnknownHandle",
     {},
     [] { return read(kBogus); },
     -200088,
     {"Function: DAQmxReadAnalogF64"}},
    {"TimingOfAnUnknownHandle",
     {},
     [] { return DAQmxCfgSampClkTiming(kBogus, "", 1000, 10280, 10178, 100); },
     -200088,
     {"Function: DAQmxCfgSampClkTiming"}},
    {"ChannelOfAnUnknownHandle",
     {},
     [] { return DAQmxCreateAIVoltageChan(kBogus, "Dev1/ai0", "", -1, -10, 10, 10348, nullptr); },
     -200088,
     {"Function: DAQmxCreateAIVoltageChan"}},
    {"StopOfAClearedTask",
     {},
     [] {
       // DAQmxClearTask takes the handle by value, so h still holds the old value afterwards. The
       // last call therefore gets a handle that was once valid, unlike kBogus.
       TaskHandle h = nullptr;
       DAQmxCreateTask("", &h);
       DAQmxClearTask(h);
       return DAQmxStopTask(h);
     },
     -200088,
     {"Task specified is invalid or does not exist."}},
    {"ClearOfAClearedTask",
     {},
     [] {
       // Clearing twice has to end in the same refusal as an unknown handle, not in a second
       // release of the task.
       TaskHandle h = nullptr;
       DAQmxCreateTask("", &h);
       DAQmxClearTask(h);
       return DAQmxClearTask(h);
     },
     -200088,
     {"Function: DAQmxClearTask"}},
    // Null pointers.
    {"NullTaskHandlePointer",
     {},
     [] { return DAQmxCreateTask("", nullptr); },
     -200604,
     {"Null pointer was passed for a required parameter.", "Parameter: taskHandle"}},
    {"NullTaskName",
     {},
     [] {
       // The handle starts non-null so that the row can see the driver reset it on failure. If it
       // were left as it was, the lambda would return 1, which does not match the expected code.
       TaskHandle h = kBogus;
       const int32 s = DAQmxCreateTask(nullptr, &h);
       return h == nullptr ? s : 1;
     },
     -200604,
     {"Parameter: taskName", "Function: DAQmxCreateTask"}},
    {"NullPhysicalChannel",
     {},
     [] {
       Task t;
       return chan(t, nullptr);
     },
     -200604,
     {"Parameter: physicalChannel"}},
    {"NullReadArray",
     {},
     [] {
       // The task is made ready first, which leaves the null array as the only reason to refuse
       // the read.
       Task t;
       t.ready();
       return DAQmxReadAnalogF64(t.handle(), -1, 10, 0, nullptr, 100, &g_read, nullptr);
     },
     -200604,
     {"Parameter: readArray", "Function: DAQmxReadAnalogF64"}},
    // Task names.
    {"DuplicateTaskName",
     {},
     [] {
       // The names differ only in case, so this also shows that task names are compared ignoring
       // case. The first task must still exist when the second is created, and the text quotes the
       // second spelling.
       Task first("Burst");
       Task second("burst");
       return second.status();
     },
     -200089,
     {"Task name specified conflicts with an existing task name.", "Task Name: burst"}},
    // Devices and channels.
    {"UnknownDevice",
     {},
     [] {
       // The task has no name of its own, so the text shows a generated one. Only its fixed
       // beginning is matched.
       Task t;
       return chan(t, "Dev2/ai0");
     },
     -200220,
     {"Device identifier is invalid.", "Device Specified: Dev2", "Suggested Device(s): Dev1",
      "Function: DAQmxCreateAIVoltageChan", "Task Name: _unnamedTask<"}},
    {"NoDeviceConfigured",
     {{"NISIM_DEVICES", ""}},
     [] {
       // Dev1 is valid by default; here the empty setting removes it, and the suggestion becomes
       // the word none instead of an empty list.
       Task t;
       return chan(t, "Dev1/ai0");
     },
     -200220,
     {"Device Specified: Dev1", "Suggested Device(s): none"}},
    {"ChannelBeyondTheDevice",
     {},
     [] {
       // The default device has the eight channels ai0 to ai7, so ai8 is the first number past the
       // end.
       Task t;
       return chan(t, "Dev1/ai8");
     },
     -200170,
     {"Physical channel specified does not exist on this device.",
      "Physical Channel Name: Dev1/ai8", "Device: Dev1",
      "Available Physical Channels: Dev1/ai0:7"}},
    {"ChannelRangeBeyondTheDevice",
     {{"NISIM_DEVICES", "Dev1:4"}},
     [] {
       // Ranges include both ends: 0:4 names five channels and the device has four. The text
       // quotes the range as it was written, not just ai4.
       Task t;
       return chan(t, "Dev1/ai0:4");
     },
     -200170,
     {"Physical Channel Name: Dev1/ai0:4", "Available Physical Channels: Dev1/ai0:3"}},
    {"ChannelThatIsNotAnalogInput",
     {},
     [] {
       // The device part is valid, so the refusal concerns the channel (-200170) and not the
       // device (-200220).
       Task t;
       return chan(t, "Dev1/ao0");
     },
     -200170,
     {"Physical Channel Name: Dev1/ao0"}},
    {"ChannelWithoutDevice",
     {},
     [] {
       // With no slash in the name, the whole text is taken as the device, which is why the device
       // code is expected.
       Task t;
       return chan(t, "ai0");
     },
     -200220,
     {"Device Specified: ai0"}},
    {"EmptyChannel",
     {},
     [] {
       Task t;
       return chan(t, "");
     },
     -200170,
     {"The physical channel name is empty."}},
    {"SameChannelTwice",
     {},
     [] {
       // With an empty name the channel is called after its physical channel, so adding ai0 again
       // collides on the name Dev1/ai0.
       Task t;
       chan(t, "Dev1/ai0");
       return chan(t, "Dev1/ai0");
     },
     -200489,
     {"Specified channel cannot be added to the task, because a channel with the same name is "
      "already in the task.",
      "Channel Name: Dev1/ai0"}},
    // Channel settings.
    {"MaximumAboveEveryRange",
     {},
     [] {
       // The minimum of -10 is itself allowed, so only the maximum can be blamed.
       Task t;
       return chan(t, "Dev1/ai0", -10.0, 20.0);
     },
     -200077,
     {"Requested value is not a supported value for this property.", "Property: AI.Max",
      "Requested Value: 20", "Possible Values: -10 to 10", "Physical Channel Name: Dev1/ai0"}},
    {"MinimumBelowEveryRange",
     {},
     [] {
       Task t;
       return chan(t, "Dev1/ai0", -10.5, 1.0);
     },
     -200077,
     {"Property: AI.Min", "Requested Value: -10.5"}},
    {"MinimumNotBelowMaximum",
     {},
     [] {
       // Both limits lie within -10 to 10, so the range checks pass and only their order is wrong.
       Task t;
       return chan(t, "Dev1/ai0", 5.0, -5.0);
     },
     -200082,
     {"Minimum value is not less than the maximum value.", "Minimum Value: 5",
      "Maximum Value: -5"}},
    {"NaNMaximum",
     {},
     [] {
       // Every ordered comparison with NaN is false, so a plain "greater than 10" test would let
       // it through. The row pins that NaN counts as out of range.
       Task t;
       return chan(t, "Dev1/ai0", -1.0, std::numeric_limits<double>::quiet_NaN());
     },
     -200077,
     {"Property: AI.Max", "Requested Value: nan"}},
    {"UnknownTerminalConfiguration",
     {},
     [] {
       Task t;
       return chan(t, "Dev1/ai0", -10, 10, 12345);
     },
     -200077,
     {"Property: AI.TermCfg", "Requested Value: 12345"}},
    {"TerminalConfigurationRefusalListsThoseTaken",
     {},
     [] {
       Task t;
       return chan(t, "Dev1/ai0", -10, 10, 0);
     },
     -200077,
     {"Requested Value: 0",
      "Possible Values: DAQmx_Val_Cfg_Default (-1), DAQmx_Val_RSE (10083), "
      "DAQmx_Val_NRSE (10078), DAQmx_Val_Diff (10106), "
      "DAQmx_Val_PseudoDiff (12529)"}},
    {"UnitsOtherThanVolts",
     {},
     [] {
       Task t;
       return chan(t, "Dev1/ai0", -10, 10, -1, 10065);
     },
     -200077,
     {"Property: AI.VoltageUnits", "Possible Values: DAQmx_Val_Volts (10348)"}},
    {"ChannelAddedToARunningTask",
     {},
     [] {
       // The task keeps running until t goes out of scope. Adding ai1 rather than ai0 keeps a
       // clash of channel names from being the reason.
       Task t;
       t.ready();
       DAQmxStartTask(t.handle());
       return chan(t, "Dev1/ai1");
     },
     -200479,
     {"Specified operation cannot be performed while the task is running."}},
    // Timing.
    {"TimingWithoutChannels",
     {},
     [] {
       // The rate and count are ordinary values; what is lacking is a channel, which has to be
       // added before timing is configured.
       Task t;
       return t.timing(1000, 100);
     },
     -200478,
     {"Specified operation cannot be performed when there are no channels in the task."}},
    {"UnknownClockSource",
     {},
     [] {
       // The channel is added first, since timing without one would give -200478 before the clock
       // source mattered.
       Task t;
       chan(t, "Dev1/ai0");
       return DAQmxCfgSampClkTiming(t.handle(), "/Dev1/PFI0", 1000, 10280, 10178, 100);
     },
     -89120,
     {"Source terminal to be routed could not be found on the device.",
      "Source Terminal: /Dev1/PFI0"}},
    {"UnknownEdge",
     {},
     [] {
       Task t;
       chan(t, "Dev1/ai0");
       return DAQmxCfgSampClkTiming(t.handle(), "", 1000, 0, 10178, 100);
     },
     -200077,
     {"Property: SampClk.ActiveEdge", "Requested Value: 0"}},
    {"HardwareTimedSinglePointSampling",
     {},
     [] {
       Task t;
       chan(t, "Dev1/ai0");
       return DAQmxCfgSampClkTiming(t.handle(), "", 1000, 10280, 12522, 100);
     },
     -200077,
     {"Property: SampQuant.SampMode", "Requested Value: 12522",
      "Possible Values: DAQmx_Val_FiniteSamps (10178), DAQmx_Val_ContSamps (10123)"}},
    {"TimingOfARunningTask",
     {},
     [] {
       // The new rate and count play no part here: a running task refuses any change of its timing
       // with the same code as a new channel.
       Task t;
       t.ready();
       DAQmxStartTask(t.handle());
       return t.timing(10, 10);
     },
     -200479,
     {"Function: DAQmxCfgSampClkTiming"}},
    // Start: rate and count.
    {"RateAboveTheDevicesAtStart",
     {},
     [] {
       // The rate is judged when the task starts, so the text names DAQmxStartTask and not the
       // timing call. This row matches several lines as one string, which also fixes their order;
       // 1e7 is printed as 1e+07.
       Task t;
       t.ready(1e7);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Requested value is not a supported value for this property.\nFunction: DAQmxStartTask\n"
      "Property: SampClk.Rate\nRequested Value: 1e+07\nPossible Values: 1 to 250000\n"
      "Task Name: _unnamedTask<"}},
    {"RateAboveTheDevicesAtTheReadsStart",
     {},
     [] {
       // Without an explicit start the read starts the task itself. The same rate is then refused
       // in the name of the read function.
       Task t;
       t.ready(1e7);
       return read(t.handle());
     },
     -200077,
     {"Function: DAQmxReadAnalogF64", "Property: SampClk.Rate"}},
    {"RateBelowTheDevices",
     {},
     [] {
       Task t;
       t.ready(0.5);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Requested Value: 0.5", "Possible Values: 1 to 250000"}},
    {"NaNRate",
     {},
     [] {
       // NaN is neither below 1 nor above 250000 in a comparison, so it needs to be caught as a
       // value outside the limits at the start.
       Task t;
       t.ready(std::numeric_limits<double>::quiet_NaN());
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Property: SampClk.Rate", "Requested Value: nan"}},
    {"ConfiguredRateLimits",
     {{"NISIM_RATE_MIN", "10"}, {"NISIM_RATE_MAX", "1000.5"}},
     [] {
       // Both limits come from the settings here. The rate of 2000 would pass the default limits,
       // and the fraction of 1000.5 must survive into the text.
       Task t;
       t.ready(2000);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Possible Values: 10 to 1000.5"}},
    {"CountBelowTheMinimum",
     {},
     [] {
       // The default minimum is 2 samples per channel, so 1 is the largest count that is still too
       // small.
       Task t;
       t.ready(1000, 1);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Property: SampQuant.SampPerChan", "Requested Value: 1", "Possible Values: 2 to 2147483647"}},
    {"ZeroCount",
     {},
     [] {
       // A count of zero must be refused at the start made by the read, and not answered as a
       // successful read of nothing.
       Task t;
       t.ready(1000, 0);
       return read(t.handle());
     },
     -200077,
     {"Property: SampQuant.SampPerChan", "Requested Value: 0"}},
    {"ConfiguredMinimumCount",
     {{"NISIM_MIN_SAMPLES", "10"}},
     [] {
       // A count of 9 is one below the configured minimum and well above the default one, so only
       // the setting can cause the refusal.
       Task t;
       t.ready(1000, 9);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Requested Value: 9", "Possible Values: 10 to 2147483647"}},
    {"CountAboveTheLargest",
     {},
     [] {
       // This is 2147483647 + 1, the first count that no longer fits a signed 32-bit number. Cut
       // to 32 bits it would turn negative, so the check has to be made on the full 64-bit value.
       Task t;
       t.ready(1000, 2147483648ULL);
       return DAQmxStartTask(t.handle());
     },
     -200077,
     {"Requested Value: 2147483648"}},
    {"CountOfANegativeNumberTurnedUnsigned",
     {},
     [] {
       // Converting -1000 to an unsigned 64-bit number gives 2^64 - 1000 = 18446744073709550616.
       // The text has to print it unsigned, as the driver received it.
       Task t;
       t.ready(1000, static_cast<uInt64>(-1000));
       return read(t.handle());
     },
     -200077,
     {"Requested Value: 18446744073709550616"}},
    {"StartWithoutTiming",
     {},
     [] {
       // The channel is there, so the missing timing is the only obstacle. Without the channel the
       // code would be -200478, as in the next row.
       Task t;
       chan(t, "Dev1/ai0");
       return DAQmxStartTask(t.handle());
     },
     -200300,
     {"Sample clock timing has not been configured for the task."}},
    {"StartWithoutChannels",
     {},
     [] {
       // Both channels and timing are absent. The expected code shows that the channels are
       // checked first.
       Task t;
       return DAQmxStartTask(t.handle());
     },
     -200478,
     {"Function: DAQmxStartTask"}},
    // Read arguments.
    {"ReadBeyondTheFiniteCount",
     {},
     [] {
       // One sample more than the 100 acquired is requested. The array has room for 1024, so its
       // size cannot be the reason.
       Task t;
       t.ready(1000, 100);
       return read(t.handle(), 101);
     },
     -200278,
     {"Attempted to read a sample beyond the final sample acquired.",
      "Samples Requested Per Channel: 101", "Samples Per Channel Of The Acquisition: 100"}},
    {"ReadOfMinusTwoSamples",
     {},
     [] {
       // A count of -1 means all samples, so -2 is the first negative number with no meaning.
       Task t;
       t.ready();
       return read(t.handle(), -2);
     },
     -200077,
     {"Parameter: numSampsPerChan", "Requested Value: -2"}},
    {"BufferSmallerThanTheRead",
     {},
     [] {
       // The -1 has to be resolved to the 100 acquired samples before the size is compared, and 99
       // is then one too few.
       Task t;
       t.ready(1000, 100);
       return read(t.handle(), -1, 10.0, 0, 99);
     },
     -200229,
     {"Buffer is too small to fit read data.", "Buffer Size in Samples: 99",
      "Required Buffer Size in Samples: 100"}},
    {"BufferSmallerThanTwoChannels",
     {},
     [] {
       // The size covers all channels together: 60 samples for each of 2 channels need 120
       // elements, and 100 are offered. A check of 60 against 100 alone would wrongly pass.
       Task t;
       t.ready(1000, 100, "Dev1/ai0:1");
       return read(t.handle(), 60, 10.0, 0, 100);
     },
     -200229,
     {"Required Buffer Size in Samples: 120"}},
    {"UnknownFillMode",
     {},
     [] {
       // The fill mode is a 32-bit number and not a true or false value: 0 and 1 are the two
       // layouts, and 2 is refused.
       Task t;
       t.ready();
       return read(t.handle(), -1, 10.0, 2);
     },
     -200077,
     {"Parameter: fillMode", "Requested Value: 2"}},
    {"NegativeTimeOut",
     {},
     [] {
       // In this API -1 stands for waiting without limit, so the row uses -2 to get a negative
       // time that has no such meaning.
       Task t;
       t.ready();
       return read(t.handle(), -1, -2.0);
     },
     -200077,
     {"Parameter: timeout", "Requested Value: -2"}},
    {"NaNTimeOut",
     {},
     [] {
       Task t;
       t.ready();
       return read(t.handle(), -1, std::numeric_limits<double>::quiet_NaN());
     },
     -200077,
     {"Parameter: timeout"}},
    // Reservation.
    {"ChannelReservedByARunningTask",
     {},
     [] {
       // Task a must stay alive and running while b starts, since it holds ai0. Task b lists the
       // free ai3 first, so the text has to name the channel in conflict and not simply the first
       // one. The conflict appears at the start, not when b gets its channels.
       Task a("Holder");
       a.ready();
       DAQmxStartTask(a.handle());
       Task b;
       b.ready(1000, 100, "Dev1/ai3, Dev1/ai0");
       return DAQmxStartTask(b.handle());
     },
     -50103,
     {"The specified resource is reserved.", "Physical Channel Name: Dev1/ai0",
      "Reserved By Task: Holder"}},
    {"ChannelReservedAtTheReadsStart",
     {},
     [] {
       // The start made by a read has to reserve the channels as an explicit start does, and here
       // it is the read that reports the conflict.
       Task a("Holder");
       a.ready();
       DAQmxStartTask(a.handle());
       Task b;
       b.ready();
       return read(b.handle());
     },
     -50103,
     {"Function: DAQmxReadAnalogF64", "Reserved By Task: Holder"}},
    // Device queries.
    {"ProductTypeOfAnUnknownDevice",
     {},
     [] {
       char text[64];
       return DAQmxGetDevProductType("Dev2", text, sizeof text);
     },
     -200220,
     {"Device identifier is invalid.", "Function: DAQmxGetDevProductType", "Device Specified: Dev2",
      "Suggested Device(s): Dev1"}},
    {"ChannelsOfAnUnknownDeviceWithNoneConfigured",
     {{"NISIM_DEVICES", ""}},
     [] {
       // The buffer is large enough, and Dev1 is the default device's name, so only the empty
       // device setting explains the refusal.
       char text[64];
       return DAQmxGetDevAIPhysicalChans("Dev1", text, sizeof text);
     },
     -200220,
     {"Function: DAQmxGetDevAIPhysicalChans", "Suggested Device(s): none"}},
    {"DeviceNamesIntoASmallBuffer",
     {},
     [] {
       // The list is Dev1, which needs 4 characters and the terminating NUL, hence 5 bytes against
       // the 2 given.
       char text[2];
       return DAQmxGetSysDevNames(text, sizeof text);
     },
     -200228,
     {"Buffer is too small to fit the string.", "Function: DAQmxGetSysDevNames",
      "Buffer Size in Bytes: 2", "Required Buffer Size in Bytes: 5"}},
    {"RateOfANullDevice",
     {},
     [] {
       double rate = 0.0;
       return DAQmxGetDevAIMaxSingleChanRate(nullptr, &rate);
     },
     -200604,
     {"Null pointer was passed for a required parameter.",
      "Function: DAQmxGetDevAIMaxSingleChanRate", "Parameter: device"}},
    // An unusable configuration fails every call, and says what is wrong.
    {"UnknownFunctionToFail",
     {{"NISIM_FAIL", "DAQmxFrobnicate=-1"}},
     [] {
       // The status -1 is well formed, and the function name is what makes the setting unusable.
       // Most rows below call DAQmxStopTask(nullptr), which gives -200088 under usable settings;
       // getting -50150 instead shows that the settings are checked before the arguments.
       TaskHandle h = nullptr;
       return DAQmxCreateTask("", &h);
     },
     -50150,
     {"The configuration of the simulated devices is invalid.", "Variable: NISIM_FAIL",
      "Value: \"DAQmxFrobnicate=-1\"", "Reason: no driver function is named DAQmxFrobnicate"}},
    {"DeviceWithoutCount",
     {{"NISIM_DEVICES", "Dev1"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_DEVICES"}},
    {"RatesTheWrongWayRound",
     {{"NISIM_RATE_MIN", "100"}, {"NISIM_RATE_MAX", "10"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Reason: the smallest rate exceeds the largest"}},
    {"VirtualTimeNeitherOneNorZero",
     {{"NISIM_VIRTUAL_TIME", "yes"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_VIRTUAL_TIME"}},
    {"ShortReadNotANumber",
     {{"NISIM_SHORT_READ", "-1"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_SHORT_READ"}},
    {"MinimumCountZero",
     {{"NISIM_MIN_SAMPLES", "0"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_MIN_SAMPLES"}},
    {"DeviceGivenTwice",
     {{"NISIM_DEVICES", "Dev1:2, dev1:4"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_DEVICES", "Reason: device dev1 is given twice"}},
    {"EmptyProductType",
     {{"NISIM_DEVICES", "Dev1:8:"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Value: \"Dev1:8:\"",
      "Reason: a device's product type is empty or holds a byte that is not printable ASCII"}},
    {"ProductTypeWithATab",
     {{"NISIM_DEVICES", "Dev1:8:PCI\t6221"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Value: \"Dev1:8:PCI\\t6221\"", "Reason: a device's product type is empty"}},
    {"ProductTypeBeyondAscii",
     {{"NISIM_DEVICES", "Dev1:8:PCI-6221\xc3\xa9"}},
     [] {
       // The two bytes after 6221 lie above the ASCII range. The row uses a device query to show
       // that it refuses a bad setting under its own name.
       char text[64];
       return DAQmxGetDevProductType("Dev1", text, sizeof text);
     },
     -50150,
     {"Function: DAQmxGetDevProductType", "Reason: a device's product type is empty"}},
    {"CountBeforeTheProductTypeNotANumber",
     {{"NISIM_DEVICES", "Dev1:x:PCI-6221"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Reason: a device's channel count is not a number from 1 to 256"}},
    {"ProductTypeWithACommaIsTwoEntries",
     {{"NISIM_DEVICES", "Dev1:8:PCI,6221"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Reason: each device is written Name:count"}},
    {"FailOnCallZero",
     {{"NISIM_FAIL", "DAQmxStopTask=-1@0"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Reason: the call after @ is not a number from 1 up"}},
    {"FailStatusZero",
     {{"NISIM_FAIL", "DAQmxStopTask=0"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Reason: a status is not a non-zero 32-bit integer"}},
    {"OverflowWithoutLost",
     {{"NISIM_OVERFLOW_AFTER", "500"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_OVERFLOW_AFTER", "Value: \"500\"",
      "Reason: not written N:LOST, N a whole number from 0 up, LOST from 1 up"}},
    {"OverflowAfterNotANumber",
     {{"NISIM_OVERFLOW_AFTER", "x:5"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_OVERFLOW_AFTER", "Value: \"x:5\"",
      "Reason: not written N:LOST, N a whole number from 0 up, LOST from 1 up"}},
    {"OverflowLosingNothing",
     {{"NISIM_OVERFLOW_AFTER", "500:0"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_OVERFLOW_AFTER", "Value: \"500:0\"",
      "Reason: not written N:LOST, N a whole number from 0 up, LOST from 1 up"}},
    {"OverflowLosingANegativeCount",
     {{"NISIM_OVERFLOW_AFTER", "500:-3"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_OVERFLOW_AFTER", "Value: \"500:-3\"",
      "Reason: not written N:LOST, N a whole number from 0 up, LOST from 1 up"}},
    {"OverflowLostEmpty",
     {{"NISIM_OVERFLOW_AFTER", "500:"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_OVERFLOW_AFTER", "Value: \"500:\"",
      "Reason: not written N:LOST, N a whole number from 0 up, LOST from 1 up"}},
    {"UnplugNotANumber",
     {{"NISIM_UNPLUG_AFTER", "soon"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_UNPLUG_AFTER", "Value: \"soon\"", "Reason: not a whole number from 0 up"}},
    {"UnplugNegative",
     {{"NISIM_UNPLUG_AFTER", "-1"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_UNPLUG_AFTER", "Value: \"-1\"", "Reason: not a whole number from 0 up"}},
    {"UnplugFraction",
     {{"NISIM_UNPLUG_AFTER", "1.5"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_UNPLUG_AFTER", "Value: \"1.5\"", "Reason: not a whole number from 0 up"}},
    {"StallWithoutSeconds",
     {{"NISIM_STALL_AFTER", "500"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_STALL_AFTER", "Value: \"500\"",
      "Reason: not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal "
      "number"}},
    {"StallOfNoTime",
     {{"NISIM_STALL_AFTER", "500:0"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_STALL_AFTER", "Value: \"500:0\"",
      "Reason: not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal "
      "number"}},
    {"StallBackwards",
     {{"NISIM_STALL_AFTER", "500:-2"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_STALL_AFTER", "Value: \"500:-2\"",
      "Reason: not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal "
      "number"}},
    {"StallSecondsNotANumber",
     {{"NISIM_STALL_AFTER", "500:long"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_STALL_AFTER", "Value: \"500:long\"",
      "Reason: not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal "
      "number"}},
    {"StallWithoutSample",
     {{"NISIM_STALL_AFTER", ":5"}},
     [] { return DAQmxStopTask(nullptr); },
     -50150,
     {"Variable: NISIM_STALL_AFTER", "Value: \":5\"",
      "Reason: not written N:SECONDS, N a whole number from 0 up, SECONDS a positive decimal "
      "number"}},
};

// Joins the driver fixture with the table, so each row of kChecks runs as a test of its own.
class Checks : public DriverTest, public ::testing::WithParamInterface<Check> {};

// Applies the row's settings, makes the call and then compares the status and the error text. For
// StopOfANullHandle the status is -200088 and the text has to end with a line break and "Status
// Code: -200088".
TEST_P(Checks, ReturnTheirCodeAndDescribeTheRefusal) {
  const Check& check = GetParam();
  // Lives to the end of the test, so the call and the reading of its error text happen under the
  // same settings.
  ScopedEnv env;
  for (const auto& [name, value] : check.env) env.set(name, value);
  // The text must be fetched straight after this call, before another failing driver call can
  // replace it.
  EXPECT_EQ(check.call(), check.code);
  const std::string text = error_text();
  // Each part is searched for on its own, so the order of the parts is not checked. A row that
  // cares about the order puts several lines into one part.
  for (const std::string& part : check.texts) EXPECT_NE(text.find(part), std::string::npos) << part;
  const std::string tail = "\nStatus Code: " + std::to_string(check.code);
  // Stops the test if the text is shorter than the tail. The subtraction on the next line is
  // unsigned and would wrap to a huge position, for which substr throws.
  ASSERT_GE(text.size(), tail.size()) << text;
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

INSTANTIATE_TEST_SUITE_P(Driver, Checks, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<Check>& info) {
                           // The row's name becomes part of the test's name, so it must be unique
                           // in the table and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

class Refusals : public DriverTest {};

// A refused read writes nothing at all, neither in nor beyond the array.
TEST_F(Refusals, ATooSmallBufferIsNotWritten) {
  Task t;
  ASSERT_EQ(t.ready(1000, 100), 0);
  // The read needs 100 elements and is told of 99, while the array really has 200. A write past
  // the stated end would thus land in memory the test can inspect.
  std::vector<double> data(200, -7.0);
  int32 n = 55;
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 99, &n, nullptr), -200229);
  // The count is the one output that does change: a refused read sets it from 55 to 0, so a caller
  // does not take an old count for new data.
  EXPECT_EQ(n, 0);
  for (const double v : data) EXPECT_EQ(v, -7.0);
  // The task stays usable: a read with room succeeds.
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 100, &n, nullptr), 0);
  EXPECT_EQ(n, 100);
  // The first element behind the 100 samples still holds the filler, so the successful read stops
  // where it should.
  EXPECT_EQ(data[100], -7.0);
}

// A refused channel adds nothing: the task can still get the channel.
TEST_F(Refusals, ARefusedChannelListAddsNone) {
  Task t;
  // The first channel is valid and the second is not. Had ai0 been added before ai9 was refused,
  // the next call would give -200489 for a duplicate.
  EXPECT_EQ(chan(t, "Dev1/ai0, Dev1/ai9"), -200170);
  EXPECT_EQ(chan(t, "Dev1/ai0"), 0);
}

// Channels get the names given; two channels cannot share one.
TEST_F(Refusals, AssignedChannelNamesMustDiffer) {
  Task t;
  EXPECT_EQ(chan(t, "Dev1/ai0:1", -10, 10, -1, 10348, "Volt"), 0);  // Volt0, Volt1
  // The physical channel is new, but volt1 equals the existing Volt1 when case is ignored, so the
  // name alone causes the refusal.
  EXPECT_EQ(chan(t, "Dev1/ai2", -10, 10, -1, 10348, "volt1"), -200489);
  EXPECT_NE(error_text().find("Channel Name: volt1"), std::string::npos);
  // Success with the same ai2 shows that the refused call left no trace of it in the task.
  EXPECT_EQ(chan(t, "Dev1/ai2", -10, 10, -1, 10348, "Other"), 0);
}

// The accepted values of the other settings.
TEST_F(Refusals, AcceptedSettings) {
  // Every value gets a fresh task, because adding ai0 twice to one task would be refused whatever
  // the terminal setting is.
  for (const int32 terminal : {-1, 10083, 10078, 10106, 12529}) {
    Task t;
    EXPECT_EQ(chan(t, "Dev1/ai0", -10, 10, terminal), 0) << terminal;
  }
  Task t;
  ASSERT_EQ(chan(t, "Dev1/ai0"), 0);
  // A null source is taken like an empty one, as the onboard clock. Timing may be configured again
  // while the task is not running.
  EXPECT_EQ(DAQmxCfgSampClkTiming(t.handle(), nullptr, 1000, 10171, 10178, 10), 0);
  EXPECT_EQ(DAQmxCfgSampClkTiming(t.handle(), "OnboardClock", 1000, 10280, 10178, 10), 0);
  // Unlike the physical channel, the channel name may be null. A scale name is accepted too, with
  // the units still in volts.
  EXPECT_EQ(DAQmxCreateAIVoltageChan(t.handle(), "Dev1/ai1", nullptr, -1, -1, 1, 10348, "scale"),
            0);
  // Starting the task shows that the accepted settings also work together, including a channel
  // added after the timing.
  EXPECT_EQ(DAQmxStartTask(t.handle()), 0);
}

}  // namespace
}  // namespace nicaiu_test
