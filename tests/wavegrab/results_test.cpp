// How a run's end is told, by the one-call form and the piece form alike:
// the status and its whole text for a read that succeeds without a sample,
// for the whole run's time-out (the one-call form's), and for a driver whose
// error text cannot be had, whichever operation failed (the device queries'
// too).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/process_environment.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;

// Fixes what the cases do not vary: terminal configuration -1 and a range of -5 to 5 V. The
// default time-out of -1 sets no limit on the whole run.
AcquireSettings run(const char* channels, double rate, std::int32_t samples,
                    double timeout = -1.0) {
  return {channels, -1, -5.0, 5.0, rate, samples, timeout};
}

struct EndCase {
  const char* name;
  Variables variables;
  AcquireSettings settings;
  // The number of channels that settings.channels names, 2 for "Dev1/ai0:1". The two must agree,
  // because this count sizes the one-call buffer and each piece.
  std::int32_t channels;
  std::int32_t status;
  const char* text;
  std::int32_t samples;  // per channel, read before the end
  bool in_pieces;        // the piece form has no time-out of its own
};

// The sample counts follow from rate and limit. At 100 samples per second, 0.5 s gives 50 and
// 2.055 s gives 205, the half sample being dropped. A fault marked @2 strikes the second read, so
// a run at 1000 per second has already delivered its first 100. Cases that also fail
// DAQmxGetExtendedErrorInfo expect the bare status in place of the driver's text.
const EndCase kEndCases[] = {
    {"read_succeeds_without_a_sample",
     {{"NISIM_SHORT_READ", "0"}},
     run("Dev1/ai0:1", 1000, 100),
     2,
     WAVEGRAB_E_NO_SAMPLES,
     "DAQmxReadAnalogF64: the driver reported success but delivered no samples (0 of 100 per "
     "channel read)",
     0,
     true},
    {"read_warns_without_a_sample",
     {{"NISIM_SHORT_READ", "0"}, {"NISIM_FAIL", "DAQmxReadAnalogF64=200013"}},
     run("Dev1/ai0", 1000, 100),
     1,
     WAVEGRAB_E_NO_SAMPLES,
     "DAQmxReadAnalogF64: the driver reported success but delivered no samples (0 of 100 per "
     "channel read)",
     0,
     true},
    {"whole_run_times_out",
     {},
     run("Dev1/ai0", 100, 1000, 0.5),
     1,
     -200284,
     "DAQmxReadAnalogF64: the acquisition timed out after 0.5 s (50 of 1000 samples per channel "
     "read)",
     50,
     false},
    {"whole_run_times_out_within_a_piece",
     {},
     run("Dev1/ai0:1", 100, 1000, 2.055),
     2,
     -200284,
     "DAQmxReadAnalogF64: the acquisition timed out after 2.055 s (205 of 1000 samples per "
     "channel read)",
     205,
     false},
    {"channel_refused_without_text",
     {{"NISIM_FAIL", "DAQmxGetExtendedErrorInfo=-200604"}},
     run("Dev1/ai8", 1000, 100),
     1,
     -200170,
     "DAQmxCreateAIVoltageChan: status -200170 (the driver gave no text)",
     0,
     true},
    {"start_fails_without_text",
     {{"NISIM_FAIL", "DAQmxStartTask=-200279,DAQmxGetExtendedErrorInfo=-200604"}},
     run("Dev1/ai0", 1000, 100),
     1,
     -200279,
     "DAQmxStartTask: status -200279 (the driver gave no text)",
     0,
     true},
    {"start_warns_without_text",
     {{"NISIM_FAIL", "DAQmxStartTask=200013,DAQmxGetExtendedErrorInfo=-200604"}},
     run("Dev1/ai0", 1000, 100),
     1,
     200013,
     "DAQmxStartTask: status 200013 (the driver gave no text)",
     100,
     true},
    {"read_fails_without_text",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@2,DAQmxGetExtendedErrorInfo=-200604"}},
     run("Dev1/ai0", 1000, 1000),
     1,
     -200279,
     "DAQmxReadAnalogF64: status -200279 (the driver gave no text)",
     100,
     true},
    {"stop_fails_without_text",
     {{"NISIM_FAIL", "DAQmxStopTask=-200010,DAQmxGetExtendedErrorInfo=-200604"}},
     run("Dev1/ai0", 1000, 100),
     1,
     -200010,
     "DAQmxStopTask: status -200010 (the driver gave no text)",
     100,
     true},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// The first status of a run that is not 0, its text, and the samples per
// channel the run delivered.
struct Told {
  std::int32_t status = 0;
  std::string text;
  std::int32_t samples = 0;

  // The first status other than 0 stays, whether warning or error, so the calls must be noted in
  // the order they are made. Unlike the error record's merge rule, a later error does not replace
  // an earlier warning here.
  void note(std::int32_t next, const std::string& next_text) {
    if (status != 0 || next == 0) return;
    status = next;
    text = next_text;
  }
};

// Opened, read in pieces until the run has ended, and closed; once ended in
// an error, a later read tells the same.
Told in_pieces(const EndCase& c) {
  const AcquireSettings& s = c.settings;
  Told told;
  const std::intptr_t handle = new_handle();
  char text[4096];
  const std::int32_t opened =
      WavegrabOpen(handle, s.channels.c_str(), s.terminal_config, s.min_volts, s.max_volts, s.rate,
                   s.samples_per_channel, text, sizeof text);
  told.note(opened, text);
  Piece piece;
  // The bound keeps a run that never finishes from hanging the test. Even at one sample per
  // channel a read, samples_per_channel reads deliver everything, and one more is allowed for
  // seeing the end.
  for (int reads = 0; piece.finished != 1 && reads <= s.samples_per_channel; ++reads) {
    // A piece as large as one read of the driver's.
    piece = read_piece(handle, -1, static_cast<std::int32_t>(s.rate / 10) * c.channels);
    // Scans count samples per channel, not values. With two channels at 1000 per second a piece
    // has room for 200 values, yet adds at most 100 here.
    told.samples += piece.scans;
    told.note(piece.status, piece.text);
  }
  EXPECT_EQ(piece.finished, 1) << "the run does not end";
  // One more read after the end, with room for a single scan, must deliver nothing and still say
  // finished.
  const Piece after = read_piece(handle, -1, c.channels);
  EXPECT_EQ(after.finished, 1);
  EXPECT_EQ(after.scans, 0);
  // Only an error has to be told again. After a warning or a success the status of the extra read
  // is left unchecked.
  if (told.status < 0) {
    EXPECT_EQ(after.status, told.status);
    EXPECT_EQ(after.text, told.text);
  }
  // Closing comes last, so its status counts only if opening and reading told nothing. The handle
  // is closed whatever happened before.
  const std::int32_t closed = WavegrabClose(handle, text, sizeof text);
  told.note(closed, text);
  return told;
}

class RunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, StatusAndWholeTextInOneCall) {
  const EndCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  const std::intptr_t handle = new_handle();
  // The last argument is the room for all channels together, 2 * 100 = 200 values for
  // "Dev1/ai0:1", while got.samples is compared per channel.
  const Acquired got = acquire(handle, c.settings, c.channels * c.settings.samples_per_channel);
  EXPECT_EQ(got.status, c.status);
  EXPECT_EQ(got.text, c.text);
  EXPECT_EQ(got.samples, c.samples);
  // Closing must answer 0 even after a run that failed, and it accepts a null text buffer of
  // length 0.
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, RunEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<EndCase> piece_cases() {
  std::vector<EndCase> cases;
  for (const EndCase& c : kEndCases) {
    // Leaves out the cases whose end comes from the whole run's time-out, which the piece form
    // could not reach. They are dropped before instantiation, so no test has to skip itself.
    if (c.in_pieces) cases.push_back(c);
  }
  return cases;
}

// A suite of its own, because it is instantiated with the filtered cases while RunEnd takes the
// whole table.
class RunEndInPieces : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEndInPieces, StatusAndWholeText) {
  const EndCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  const Told told = in_pieces(c);
  EXPECT_EQ(told.status, c.status);
  EXPECT_EQ(told.text, c.text);
  EXPECT_EQ(told.samples, c.samples);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, RunEndInPieces, ::testing::ValuesIn(piece_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A time-out the driver gives of its own, with no limit asked for, keeps
// the driver's text.
TEST(WavegrabRunEnd, TheDriversOwnTimeOutKeepsItsText) {
  // The first read succeeds with 100 samples and the second returns the time-out status, which
  // explains the 100 expected at the end.
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxReadAnalogF64=-200284@2"}});
  const Acquired got = acquire(0, run("Dev1/ai0", 1000, 1000), 1000);
  EXPECT_EQ(got.status, -200284);
  // rfind with position 0 matches only at the start, so this checks a prefix. The driver's wording
  // must appear here, not the "timed out after" sentence used when a limit was asked for.
  EXPECT_EQ(got.text.rfind("DAQmxReadAnalogF64: Some or all of the samples requested have not "
                           "yet been acquired.\n",
                           0),
            0u)
      << got.text;
  EXPECT_NE(got.text.find("Status Code: -200284"), std::string::npos) << got.text;
  EXPECT_EQ(got.samples, 100);
}

// The piece form ends the run with it too: its reader would otherwise read
// again for ever, each read ending early and none an error.
TEST(WavegrabRunEnd, TheDriversOwnTimeOutEndsAPieceRun) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxReadAnalogF64=-200284@2"}});
  const std::intptr_t handle = opened("Dev1/ai0", 1000, 1000);
  // One channel and room for 100 values make this the driver's first read. The next one meets the
  // fault.
  ASSERT_EQ(read_piece(handle, -1, 100).scans, 100);
  const Piece piece = read_piece(handle, -1, 100);
  EXPECT_EQ(piece.status, -200284);
  EXPECT_NE(piece.text.find("Status Code: -200284"), std::string::npos) << piece.text;
  EXPECT_EQ(piece.finished, 1);
  // The fault strikes the second read alone, so this status has to come from what the run
  // remembers, not from a fresh failure of the driver.
  EXPECT_EQ(read_piece(handle, -1, 100).status, -200284);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

// Later in a run, the count says how far it came.
TEST(WavegrabRunEnd, ASampleLessSuccessLaterInTheRunCountsWhatCameBefore) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = opened("Dev1/ai0:2", 1000, 1000);
  // Room for 300 values across three channels is 100 scans, the count the later text must give.
  ASSERT_EQ(read_piece(handle, -1, 300).scans, 100);
  // Set only after the first piece, so the run has real samples behind it when a read succeeds
  // with none.
  test_support::set_variable("NISIM_SHORT_READ", "0");
  const Piece piece = read_piece(handle, -1, 300);
  EXPECT_EQ(piece.status, WAVEGRAB_E_NO_SAMPLES);
  EXPECT_EQ(piece.text,
            "DAQmxReadAnalogF64: the driver reported success but delivered no samples (100 of "
            "1000 per channel read)");
  EXPECT_EQ(piece.scans, 0);
  EXPECT_EQ(piece.finished, 1);
  // Starts at a value no run can report, so the 100 must have been written by the call. The empty
  // read adds nothing, and progress can still be asked for after the run has ended, until the
  // handle is closed.
  std::int32_t progress = -1;
  EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
  EXPECT_EQ(progress, 100);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

struct QueryWithoutText {
  // An entry in the NISIM_FAIL form, function=status with an optional @ and call number. It also
  // identifies the case in failure messages, as there is no separate name.
  const char* fault;
  const char* text;
};

const QueryWithoutText kQueriesWithoutText[] = {
    {"DAQmxGetSysDevNames=-200220@1",
     "DAQmxGetSysDevNames: status -200220 (the driver gave no text)"},
    {"DAQmxGetDevAIMaxSingleChanRate=-50150",
     "DAQmxGetDevAIMaxSingleChanRate: status -50150 (the driver gave no text)"},
};

void PrintTo(const QueryWithoutText& c, std::ostream* os) { *os << c.fault; }

class DeviceQueryWithoutText : public ::testing::TestWithParam<QueryWithoutText> {};

TEST_P(DeviceQueryWithoutText, SaysTheStatusInstead) {
  const QueryWithoutText& c = GetParam();
  // Two faults joined by a comma: the query fails, and so does the lookup of its error text. The
  // export then has to compose a text from operation and status.
  const std::string fault = std::string(c.fault) + ",DAQmxGetExtendedErrorInfo=-200604";
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", fault.c_str()}});
  char list[512];
  char text[2048];
  // Only the sign of the result is checked here; the exact status is checked through the text.
  EXPECT_LT(WavegrabListDevices(list, sizeof list, text, sizeof text), 0);
  EXPECT_STREQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, DeviceQueryWithoutText,
                         ::testing::ValuesIn(kQueriesWithoutText));

}  // namespace
