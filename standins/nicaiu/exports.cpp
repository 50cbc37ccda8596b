// The exported functions of tasks and error texts: each one simulated call
// (calls.h) around an operation of the task table (tasks.h), traced with its
// arguments as received and what it wrote. The device queries:
// device_exports.cpp.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "drivers/nicaiu.h"
#include "shared/number_text.h"
#include "standins/common/text.h"
#include "standins/nicaiu/calls.h"
#include "standins/nicaiu/devices.h"
#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/handles.h"
#include "standins/nicaiu/tasks.h"

using nisim::Call;
using nisim::Function;

namespace {

// Start, stop and clear: the task is their one argument and nothing comes out.
template <class Operation>
int32 task_call(Function function, TaskHandle task, Operation operation) {
  // The handle is traced by its name, not as a raw pointer. The operation receives the call so
  // that it can reach the settings; stopping and clearing ignore it.
  Call call(function, nisim::handle_name(task));
  return call.run([&] { return operation(call); });
}

// A getter of one of a task's values: `get` writes it through `data` (or
// fails), and the trace names it `key`, written by `text_of`.
template <class Value, class Get, class TextOf>
int32 task_getter(Function function, TaskHandle task, Value* data, const char* key, Get get,
                  TextOf text_of) {
  // A null `data` is passed on to `get` unchecked, so each operation used here has to refuse it
  // with a non-zero status.
  Call call(function, nisim::handle_name(task), data);
  // Lives outside both lambdas because the second one reads what the first one left. It stays
  // false when the operation did not run or did not end with 0, and then *data, possibly null or
  // never set, is not read.
  bool wrote = false;
  return call.run(
      [&] {
        nisim::Status own = get(task, data);
        wrote = own.code == 0;
        return own;
      },
      [&](standin::TraceLine& trace) {
        if (wrote) trace.output(key, text_of(*data));
      });
}

// Takes the widest count, so the 32-bit available count and the 64-bit total share it without
// loss.
std::string count_text(uInt64 count) { return std::to_string(count); }
std::string rate_text(float64 rate) { return kit::shortest_text(rate); }

}  // namespace

extern "C" {

int32 KIT_STDCALL DAQmxCreateTask(const char* taskName, TaskHandle* taskHandle) {
  Call call(Function::kCreateTask, taskName, taskHandle);
  // No handle unless the task is created, also when the call is refused.
  if (taskHandle != nullptr) *taskHandle = nullptr;
  // The handle was set to null above, so a failed creation is traced as task "0" and a successful
  // one as "Tn". With a null taskHandle there is nothing to read, and the output is left out.
  return call.run([&] { return nisim::create_task(call.settings(), taskName, taskHandle); },
                  [taskHandle](standin::TraceLine& trace) {
                    if (taskHandle != nullptr)
                      trace.output("task", nisim::handle_name(*taskHandle));
                  });
}

int32 KIT_STDCALL DAQmxCreateAIVoltageChan(TaskHandle task, const char* physicalChannel,
                                           const char* nameToAssignToChannel, int32 terminalConfig,
                                           float64 minVal, float64 maxVal, int32 units,
                                           const char* customScaleName) {
  // customScaleName appears among the traced arguments only; the operation below is not given it.
  Call call(Function::kCreateAIVoltageChan, nisim::handle_name(task), physicalChannel,
            nameToAssignToChannel, terminalConfig, minVal, maxVal, units, customScaleName);
  return call.run([&] {
    return nisim::add_voltage_channels(call.settings(), task, physicalChannel,
                                       nameToAssignToChannel, terminalConfig, minVal, maxVal,
                                       units);
  });
}

int32 KIT_STDCALL DAQmxCfgSampClkTiming(TaskHandle task, const char* source, float64 rate,
                                        int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan) {
  Call call(Function::kCfgSampClkTiming, nisim::handle_name(task), source, rate, activeEdge,
            sampleMode, sampsPerChan);
  return call.run([&] {
    return nisim::configure_sample_clock(task, source, rate, activeEdge, sampleMode, sampsPerChan);
  });
}

int32 KIT_STDCALL DAQmxStartTask(TaskHandle task) {
  // Starting needs the settings, which is why the operations handed to task_call take the call as
  // a parameter.
  return task_call(Function::kStartTask, task,
                   [task](Call& call) { return nisim::start_task(call.settings(), task); });
}

int32 KIT_STDCALL DAQmxReadAnalogF64(TaskHandle task, int32 numSampsPerChan, float64 timeout,
                                     bool32 fillMode, float64* readArray, uInt32 arraySizeInSamps,
                                     int32* sampsPerChanRead, bool32* reserved) {
  // All arguments are recorded as received, including `reserved`, which the read itself is not
  // given.
  Call call(Function::kReadAnalogF64, nisim::handle_name(task), numSampsPerChan, timeout, fillMode,
            readArray, arraySizeInSamps, sampsPerChanRead, reserved);
  std::optional<int32> counted;    // the count the read wrote
  const char* scripted = nullptr;  // the scripted fault it met
  return call.run(
      [&] {
        const nisim::ReadResult result = nisim::read_analog(
            call.settings(), task, numSampsPerChan, timeout, fillMode, readArray, arraySizeInSamps);
        // The count is stored whatever the status, so a read that fails still tells how many
        // samples per channel it delivered. A null pointer skips both the store and the traced
        // "read".
        if (sampsPerChanRead != nullptr) {
          *sampsPerChanRead = result.samples_per_channel;
          counted = result.samples_per_channel;
        }
        // `result` ends with this lambda while the pointer is read in the next one, so the text it
        // points to must outlive the ReadResult.
        scripted = result.scripted;
        return result.status;
      },
      [&](standin::TraceLine& trace) {
        // Tests whether a count was written, not its value: a count of 0 is traced as well.
        if (counted) trace.output("read", std::to_string(*counted));
        if (scripted != nullptr) trace.output("fault", scripted);
      });
}

int32 KIT_STDCALL DAQmxGetExtendedErrorInfo(char* errorString, uInt32 bufferSize) {
  Call call(Function::kGetExtendedErrorInfo, errorString, bufferSize);
  // It describes the error of another call: neither an unusable setting nor
  // its own outcome replaces that error (CallSide::reads_errors).
  std::optional<std::string> written;
  return call.run(
      [&]() -> nisim::Status {
        const std::string text = nisim::last_error();
        // Size 0 is tested before the null check, so asking with a null buffer and size 0 is the
        // valid way to learn the size. The answer is a positive status: 4 for a text of three
        // characters, 1 for an empty one.
        if (bufferSize == 0) return nisim::Status(nisim::needed_size(text));
        if (errorString == nullptr) {
          return nisim::Status(nisim::kErrNullPtr).field("Parameter", "errorString");
        }
        // A buffer that is too small gets a cut text here, not the error hand_out_text would give:
        // ten characters into a size of 4 leave three and the NUL. The subtraction cannot wrap,
        // since size 0 has returned above.
        const std::size_t n = std::min<std::size_t>(text.size(), bufferSize - 1);
        std::memcpy(errorString, text.data(), n);
        // n is at most bufferSize - 1, so the terminator always fits in the buffer.
        errorString[n] = '\0';
        // Keeps the text as cut, so the trace shows what the caller received and not the whole
        // error.
        written.emplace(text.data(), n);
        return nisim::Status();
      },
      [&](standin::TraceLine& trace) {
        if (written) trace.output("text", standin::quote(*written));
      });
}

int32 KIT_STDCALL DAQmxStopTask(TaskHandle task) {
  // The call parameter is unnamed because stopping works from the task alone, without the
  // settings.
  return task_call(Function::kStopTask, task, [task](Call&) { return nisim::stop_task(task); });
}

int32 KIT_STDCALL DAQmxClearTask(TaskHandle task) {
  return task_call(Function::kClearTask, task, [task](Call&) { return nisim::clear_task(task); });
}

int32 KIT_STDCALL DAQmxCfgInputBuffer(TaskHandle task, uInt32 numSampsPerChan) {
  Call call(Function::kCfgInputBuffer, nisim::handle_name(task), numSampsPerChan);
  return call.run([&] { return nisim::configure_input_buffer(task, numSampsPerChan); });
}

int32 KIT_STDCALL DAQmxGetSampClkRate(TaskHandle task, float64* data) {
  // The operation is called as get(task, data), so its signature has to match the getter's value
  // type, here float64.
  return task_getter(Function::kGetSampClkRate, task, data, "rate", nisim::sample_clock_rate,
                     rate_text);
}

int32 KIT_STDCALL DAQmxGetReadAvailSampPerChan(TaskHandle task, uInt32* data) {
  return task_getter(Function::kGetReadAvailSampPerChan, task, data, "avail",
                     nisim::samples_available, count_text);
}

int32 KIT_STDCALL DAQmxGetReadTotalSampPerChanAcquired(TaskHandle task, uInt64* data) {
  return task_getter(Function::kGetReadTotalSampPerChanAcquired, task, data, "total",
                     nisim::samples_acquired_total, count_text);
}

}  // extern "C"
