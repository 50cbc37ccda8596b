// WavegrabAcquire, the one-call form, on the stand-in in virtual time: one
// table over channel forms, ranges, time-outs, capacities and driver
// faults. Each case checks the status and its text, the samples per channel
// in place against the documented waveform (grouped by channel, the rest of
// the array untouched), the progress, and the calls the driver saw.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/documented_waveform.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;
using namespace wavegrab_test::procedure_calls;
using namespace wavegrab_test::run_calls;

// One entry stands for a whole run of reads. The row four_channels_of_dev2_for_30_s asks for 30000
// samples in pieces of at most 100, so at least 300 reads, and still expects kWholeRun with this
// step once.
constexpr char kReads[] = "DAQmxReadAnalogF64...";
// Passed as the time-out, it lets a run last as long as its samples take: the row no_time_out gets
// all 1500 samples at 100 per second, 15 s, with it.
constexpr double kNone = -1.0;

// The rows fill this by position, so a new field or a changed order touches every row. Where the
// library itself refuses the call, both channels and steps are empty: no driver call may be seen
// at all.
struct AcquireCase {
  // Also the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  Variables variables;
  AcquireSettings settings;
  std::int32_t capacity_slack;  // values beyond (or, below 0, short of) channels x samples
  // Negative for an error, positive for a warning. A warning does not stop the run: 200013 at the
  // start still ends with all 100 samples.
  std::int32_t status;
  const char* operation;  // what the text names; null: no text
  std::int32_t samples;   // per channel in place
  const char* device;
  std::vector<int> channels;  // as the expression expands, in order
  std::vector<std::string> steps;
};

// These three lists must stay above kCases, which copies them: objects of one source file that are
// initialised at run time are set up in the order they are defined.
const std::vector<std::string> kWholeRun = {kCreate, kChannel, kTiming, kStart,
                                            kReads,  kStop,    kClear};
// After a failed step the driver's text is fetched first, before stop and clear could change what
// it describes. The task is stopped and cleared although it was never timed or started.
const std::vector<std::string> kChannelRefused = {kCreate, kChannel, kErrorText, kStop, kClear};
// For a read that the driver fails. A run that reaches its time-out expects kWholeRun instead,
// since no driver text is fetched then.
const std::vector<std::string> kReadEnded = {kCreate, kChannel,   kTiming, kStart,
                                             kReads,  kErrorText, kStop,   kClear};

// The terminal configuration comes last here, so that most rows can leave it out, but second in
// AcquireSettings; the return below puts it in its place.
AcquireSettings with(const char* channels, double min_volts, double max_volts, double rate,
                     std::int32_t samples, double timeout = kNone, std::int32_t terminal = -1) {
  return {channels, terminal, min_volts, max_volts, rate, samples, timeout};
}

// After the settings come the capacity slack and then the status, two numbers easily swapped.
// Sample counts of runs cut short follow from the rate and the piece of a tenth of a second. At
// 100 per second a piece is 10 samples, so a time-out of 2.055 s leaves 205: twenty pieces and 5
// samples more. At 1000 per second a piece is 100, so a fault on the third read leaves 200.
const AcquireCase kCases[] = {
    // Channel forms.
    {"one_channel",
     {},
     with("Dev1/ai0", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {0},
     kWholeRun},
    {"range_up",
     {},
     with("Dev1/ai0:3", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {0, 1, 2, 3},
     kWholeRun},
    {"range_down",
     {},
     with("Dev1/ai3:0", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {3, 2, 1, 0},
     kWholeRun},
    {"list",
     {},
     with("Dev1/ai0, Dev1/ai2", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {0, 2},
     kWholeRun},
    {"mix",
     {},
     with(" Dev1/ai1:0 ,Dev1/ai5,Dev1/AI7", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {1, 0, 5, 7},
     kWholeRun},
    {"four_channels_of_dev2_for_30_s",
     {{"NISIM_DEVICES", "Dev1:8,Dev2:4"}},
     with("Dev2/ai0:3", -1, 1, 1000, 30000),
     0,
     0,
     nullptr,
     30000,
     "Dev2",
     {0, 1, 2, 3},
     kWholeRun},
    {"channel_not_on_the_device",
     {},
     with("Dev1/ai8", -5, 5, 1000, 100),
     0,
     -200170,
     kChannel,
     0,
     "Dev1",
     {8},
     kChannelRefused},
    {"device_not_there",
     {},
     with("Dev9/ai0", -5, 5, 1000, 100),
     0,
     -200220,
     kChannel,
     0,
     "Dev9",
     {0},
     kChannelRefused},
    {"not_an_expression",
     {},
     with("Dev1/ao0", -5, 5, 1000, 100),
     0,
     WAVEGRAB_E_BAD_CHANNELS,
     "Wavegrab",
     0,
     "Dev1",
     {},
     {}},
    {"empty_item",
     {},
     with("Dev1/ai0,,Dev1/ai1", -5, 5, 1000, 100),
     0,
     WAVEGRAB_E_BAD_CHANNELS,
     "Wavegrab",
     0,
     "Dev1",
     {},
     {}},
    // Ranges: ai1's wave reaches 1.5 V, so the two narrow ranges clip it.
    {"range_10",
     {},
     with("Dev1/ai1", -10, 10, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {1},
     kWholeRun},
    {"range_5", {}, with("Dev1/ai1", -5, 5, 1000, 100), 0, 0, nullptr, 100, "Dev1", {1}, kWholeRun},
    {"range_1", {}, with("Dev1/ai1", -1, 1, 1000, 100), 0, 0, nullptr, 100, "Dev1", {1}, kWholeRun},
    {"range_0_2",
     {},
     with("Dev1/ai1", -0.2, 0.2, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {1},
     kWholeRun},
    {"narrowest_range_holding_both_limits",
     {},
     with("Dev1/ai1", -0.1, 0.9, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {1},
     kWholeRun},
    {"outside_10_v",
     {},
     with("Dev1/ai1", -10.5, 10, 1000, 100),
     0,
     -200077,
     kChannel,
     0,
     "Dev1",
     {1},
     kChannelRefused},
    {"terminal_configuration_passed_on",
     {},
     with("Dev1/ai0", -5, 5, 1000, 100, kNone, 10083),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {0},
     kWholeRun},
    {"terminal_configuration_refused",
     {},
     with("Dev1/ai0", -5, 5, 1000, 100, kNone, 123),
     0,
     -200077,
     kChannel,
     0,
     "Dev1",
     {0},
     kChannelRefused},
    // Time-outs: 15 s of samples (beyond VoltBurst's fixed 10 s) with none;
    // shorter than the run, what arrived in time is in place and counted,
    // and the library tells the run's time-out without the driver's text.
    {"no_time_out",
     {},
     with("Dev1/ai0:1", -5, 5, 100, 1500),
     0,
     0,
     nullptr,
     1500,
     "Dev1",
     {0, 1},
     kWholeRun},
    {"time_out_beyond_the_run",
     {},
     with("Dev1/ai0:1", -5, 5, 100, 1500, 20.0),
     0,
     0,
     nullptr,
     1500,
     "Dev1",
     {0, 1},
     kWholeRun},
    {"time_out_at_a_piece",
     {},
     with("Dev1/ai0:1", -5, 5, 100, 1000, 2.0),
     0,
     -200284,
     kRead,
     200,
     "Dev1",
     {0, 1},
     kWholeRun},
    {"time_out_within_a_piece",
     {},
     with("Dev1/ai0:1", -5, 5, 100, 1000, 2.055),
     0,
     -200284,
     kRead,
     205,
     "Dev1",
     {0, 1},
     kWholeRun},
    {"time_out_not_a_number",
     {},
     with("Dev1/ai0", -5, 5, 100, 1000, std::nan("")),
     0,
     WAVEGRAB_E_INVALID_ARGUMENT,
     "Wavegrab",
     0,
     "Dev1",
     {},
     {}},
    // Capacities.
    {"capacity_exact",
     {},
     with("Dev1/ai0:2", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {0, 1, 2},
     kWholeRun},
    {"capacity_one_short",
     {},
     with("Dev1/ai0:2", -5, 5, 1000, 100),
     -1,
     WAVEGRAB_E_CAPACITY,
     "Wavegrab",
     0,
     "Dev1",
     {},
     {}},
    {"capacity_larger",
     {},
     with("Dev1/ai0:2", -5, 5, 1000, 100),
     16,
     0,
     nullptr,
     100,
     "Dev1",
     {0, 1, 2},
     kWholeRun},
    {"no_samples_asked",
     {},
     with("Dev1/ai0", -5, 5, 1000, 0),
     0,
     WAVEGRAB_E_INVALID_ARGUMENT,
     "Wavegrab",
     0,
     "Dev1",
     {},
     {}},
    // The driver's faults and short reads.
    {"short_reads_packed_by_their_count",
     {{"NISIM_SHORT_READ", "7"}},
     with("Dev1/ai2:0", -5, 5, 1000, 100),
     0,
     0,
     nullptr,
     100,
     "Dev1",
     {2, 1, 0},
     kWholeRun},
    {"read_fails_after_two_pieces",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@3"}},
     with("Dev1/ai0:1", -5, 5, 1000, 1000),
     0,
     -200279,
     kRead,
     200,
     "Dev1",
     {0, 1},
     kReadEnded},
    {"rate_refused_at_the_start",
     {},
     with("Dev1/ai0", -5, 5, 1e7, 100),
     0,
     -200077,
     kStart,
     0,
     "Dev1",
     {0},
     {kCreate, kChannel, kTiming, kStart, kErrorText, kStop, kClear}},
    {"warning_at_the_start",
     {{"NISIM_FAIL", "DAQmxStartTask=200013"}},
     with("Dev1/ai0", -5, 5, 1000, 100),
     0,
     200013,
     kStart,
     100,
     "Dev1",
     {0},
     {kCreate, kChannel, kTiming, kStart, kErrorText, kReads, kStop, kClear}},
    // A failed clear is tried once more, its first failure the status.
    {"clear_fails_after_the_samples",
     {{"NISIM_FAIL", "DAQmxClearTask=-200088"}},
     with("Dev1/ai0", -5, 5, 1000, 100),
     0,
     -200088,
     kClear,
     100,
     "Dev1",
     {0},
     {kCreate, kChannel, kTiming, kStart, kReads, kStop, kClear, kErrorText, kClear}},
    {"clear_fails_once",
     {{"NISIM_FAIL", "DAQmxClearTask=-200088@1"}},
     with("Dev1/ai0", -5, 5, 1000, 100),
     0,
     -200088,
     kClear,
     100,
     "Dev1",
     {0},
     {kCreate, kChannel, kTiming, kStart, kReads, kStop, kClear, kErrorText, kClear}},
    {"clear_fails_after_a_read_error",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@2,DAQmxClearTask=-200088@1"}},
     with("Dev1/ai0", -5, 5, 1000, 1000),
     0,
     -200279,
     kRead,
     100,
     "Dev1",
     {0},
     {kCreate, kChannel, kTiming, kStart, kReads, kErrorText, kStop, kClear, kErrorText, kClear}},
};

// Without this GoogleTest would print a failing row as raw bytes.
void PrintTo(const AcquireCase& c, std::ostream* os) { *os << c.name; }

// Gives the shortest text that reads back as the same double, to match the trace: -0.2 becomes
// -0.2 and 5.0 becomes 5, where std::to_string would add zeros.
std::string number_text(double value) {
  char digits[64];
  // to_chars writes no terminating null, so the string is built from the end it returns. The
  // shortest form of a double takes at most 24 characters, well within the buffer.
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Builds the channel list the driver must be given: ranges expanded, in the order asked, in one
// spelling. For the row mix that is Dev1/ai1, Dev1/ai0, Dev1/ai5, Dev1/ai7, whatever blanks and
// capitals the caller used. The quotes are part of the traced argument.
std::string quoted_names(const char* device, const std::vector<int>& channels) {
  std::string list;
  for (const int n : channels) {
    list += (list.empty() ? "" : ", ") + std::string(device) + "/ai" + std::to_string(n);
  }
  return "\"" + list + "\"";
}

class Acquire : public ::testing::TestWithParam<AcquireCase> {};

TEST_P(Acquire, SamplesInPlaceCountedAndTraced) {
  const AcquireCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  const AcquireSettings& s = c.settings;
  // Rows that are refused early list no channels; counting one for them keeps the capacity above
  // zero, so that the refusal tested is the one the row names.
  const auto channels = static_cast<std::int32_t>(std::max<std::size_t>(c.channels.size(), 1));
  // For capacity_one_short this is 3 x 100 - 1 = 299. A row asking for no samples still gets room
  // for one value, so its status comes from the count and not from the array.
  const std::int32_t capacity = channels * std::max(s.samples_per_channel, 1) + c.capacity_slack;
  const std::intptr_t handle = new_handle();

  ::testing::internal::CaptureStderr();
  const Acquired got = acquire(handle, s, capacity);
  // Holds for the failing rows too: unlike VoltBurst, this call tells its errors only through the
  // status and the text.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(got.status, c.status) << got.text;
  if (c.operation == nullptr) {
    EXPECT_EQ(got.text, "");
  } else {
    // Searching from position 0 only makes this a test of the beginning. The text starts with the
    // driver function that failed, or with Wavegrab where the library itself refused.
    EXPECT_EQ(got.text.rfind(std::string(c.operation) + ": ", 0), 0u) << got.text;
  }
  // Samples that arrived before an error still count, so this can be above zero beside a negative
  // status.
  EXPECT_EQ(got.samples, c.samples);
  // The range can be wider than the limits asked for, as with -0.1 and 0.9, and it decides where
  // the expected wave is clipped.
  const double range = test_support::documented_range(s.min_volts, s.max_volts);
  // Takes both the samples asked for and those delivered, because a run cut short fills only part
  // of the array. An empty string means no difference; otherwise the text shows up in the failure
  // message.
  EXPECT_EQ(samples_in_place(got.data, c.channels, Layout::kByChannel, s.samples_per_channel,
                             c.samples, s.rate, range),
            "");
  // Starts at a value no row expects, so a call that leaves it unwritten cannot pass for a
  // progress of 0.
  std::int32_t progress = -1;
  // Has to come before the close, while the handle is still valid.
  EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
  EXPECT_EQ(progress, c.samples);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);

  // Fetched after the close, so a driver call made by closing would appear among the steps and
  // fail the comparison.
  const std::vector<TraceCall> calls = driver.calls();
  EXPECT_EQ(steps_of(calls), c.steps);
  // A clear that failed may be repeated once, which the clear_fails rows rely on.
  EXPECT_TRUE(every_task_cleared_retrying_once(calls));
  for (const TraceCall& call : calls) {
    // Rows refused by the library have no such call, and the loop then checks nothing; their empty
    // steps have already shown that.
    if (call.function != kChannel) continue;
    const std::vector<std::string> settings = {quoted_names(c.device, c.channels), "\"\"",
                                               std::to_string(s.terminal_config),
                                               number_text(s.min_volts), number_text(s.max_volts)};
    // Compares arguments 1 to 5 and leaves out argument 0. The limits must reach the driver as the
    // caller gave them, not rounded to a range.
    EXPECT_EQ(std::vector<std::string>(call.args.begin() + 1, call.args.begin() + 6), settings);
  }
  // Pieces of 0.1 s of samples, at least one, grouped by channel, each into
  // room for exactly its samples; together the count in place.
  const long long piece = std::max(1LL, static_cast<long long>(std::floor(s.rate / 10)));
  long long delivered = 0;
  for (const TracedRead& read : reads_of(calls)) {
    EXPECT_GE(read.asked, 1);
    // An upper bound only, since the last piece or one following a short read may ask for less.
    EXPECT_LE(read.asked, piece);
    // The size counts values over all channels: 100 samples of 4 channels need exactly 400.
    EXPECT_EQ(read.array_size, read.asked * channels);
    EXPECT_EQ(read.fill_mode, 0);
    delivered += read.delivered;
  }
  // With short reads of 7 the pieces must still add up to 100, and a run cut short must not count
  // samples that no read delivered.
  EXPECT_EQ(delivered, c.samples);
}

// The generator makes the row's name the end of the test's name, so one row can be picked with a
// filter, as in Wavegrab/Acquire.SamplesInPlaceCountedAndTraced/range_up.
INSTANTIATE_TEST_SUITE_P(Wavegrab, Acquire, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
