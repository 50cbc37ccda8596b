// WavegrabRun and WavegrabStart by a handle's settings: refused, before any
// driver call and leaving the handle unstarted, while a required setting is
// not set; and, set to what WavegrabAcquire and WavegrabOpen are given, the
// same results, samples and driver calls as those.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_thread.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;
using namespace wavegrab_test::procedure_calls;

// The settings of `s` on a new handle, by name.
std::intptr_t handle_set_to(const AcquireSettings& s) {
  // The checks here are EXPECTs, so a refused set fails the test but still returns the handle, and
  // the caller's comparison goes on.
  const std::intptr_t handle = new_handle();
  char text[512];
  EXPECT_EQ(WavegrabSetText(handle, "channels", s.channels.c_str(), text, sizeof text), 0) << text;
  // The numbers all go through the one double parameter of WavegrabSetNumber; a double holds every
  // 32-bit integer exactly, so the terminal and the sample count lose nothing on the way.
  const std::pair<const char*, double> numbers[] = {
      {"terminal", s.terminal_config},    {"min_volts", s.min_volts},
      {"max_volts", s.max_volts},         {"rate", s.rate},
      {"samples", s.samples_per_channel}, {"timeout", s.timeout_seconds}};
  for (const auto& [name, value] : numbers) {
    EXPECT_EQ(WavegrabSetNumber(handle, name, value, text, sizeof text), 0) << name << ": " << text;
  }
  return handle;
}

// Makes a WavegrabRun in the shape that acquire() gives for WavegrabAcquire, so that the two can
// be compared member by member. The array starts out full of kGuard, which lets a test see which
// elements a call left alone. The capacity must not be negative, since it is cast to an unsigned
// size.
Acquired run(std::intptr_t handle, std::int32_t capacity) {
  Acquired result;
  result.data.assign(static_cast<std::size_t>(capacity), kGuard);
  char text[4096];
  result.status =
      WavegrabRun(handle, result.data.data(), capacity, &result.samples, text, sizeof text);
  result.text = text;
  return result;
}

// `text` with the driver's numbers of its unnamed tasks, which count every
// task of the process, written as N.
std::string without_task_names(const std::string& text) {
  // Static, so that the expression is compiled on the first call only.
  static const std::regex kTaskName("_unnamedTask<[0-9]+>");
  return std::regex_replace(text, kTaskName, "_unnamedTask<N>");
}

// The driver's calls as traced, task numbers and names aside, and the reads'
// time-outs too when limited: they count down by the clock.
std::vector<std::string> calls_seen(const SimulatedAcquisitionDriver& driver) {
  // Starts from the raw trace lines and then replaces some by index from the parsed calls. Line i
  // and parsed call i are taken to be the same call, so both lists must keep the same order; the
  // loop stops at the shorter one.
  std::vector<std::string> calls;
  for (const std::string& line : driver.lines()) {
    calls.push_back(without_task_names(without_task_numbers(line)));
  }
  const std::vector<TraceCall> parsed = driver.calls();
  for (std::size_t i = 0; i < calls.size() && i < parsed.size(); ++i) {
    const TraceCall& call = parsed[i];
    // The third argument of a read is its time-out. "-1" is the same in each run and stays in the
    // line; any other value depends on the time already spent, so the line is cut down to the
    // function and its status, as in "... (a limited wait) -> 0". The read's other arguments are
    // then not compared. The size is tested first, as args[2] must exist.
    if (call.function == kRead && call.args.size() > 2 && call.args[2] != "-1") {
      calls[i] = call.function + " (a limited wait) -> " + std::to_string(call.status);
    }
  }
  return calls;
}

// One acquisition to be made twice, once by arguments and once by settings. The variables go to
// the simulated driver of both, so that both meet the same devices and failures. The name becomes
// part of the test's name, where GoogleTest takes only letters, digits and underscores, and no
// name twice.
struct SameAsPositional {
  const char* name;
  Variables variables;
  AcquireSettings settings;
};

// GoogleTest finds this by the argument's namespace and prints the name for a failed case, instead
// of the bytes of the struct.
void PrintTo(const SameAsPositional& c, std::ostream* os) { *os << c.name; }

// The values are matched to the fields of AcquireSettings by position alone: two doubles
// exchanged, such as min_volts and max_volts, would still compile.
AcquireSettings with(const char* channels, std::int32_t terminal, double min_volts,
                     double max_volts, double rate, std::int32_t samples, double timeout) {
  return {channels, terminal, min_volts, max_volts, rate, samples, timeout};
}

// NISIM_FAIL pairs a driver function with the status it is to return, and @n picks the nth call:
// DAQmxReadAnalogF64=-200279@3 lets two reads pass and fails the third. Negative codes are errors,
// positive ones warnings. In time_out_at_a_piece, 1000 samples at 100 per second take 10 s, which
// the limit of 2.0 s cuts short. Cases that are refused or fail matter as much as the good ones,
// since status and text have to agree there too.
const SameAsPositional kSameCases[] = {
    {"one_channel", {}, with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
    {"four_channels_narrow", {}, with("Dev1/ai3:0", WAVEGRAB_TERMINAL_RSE, -1, 1, 1000, 500, -1)},
    {"differential_of_dev2",
     {{"NISIM_DEVICES", "Dev1:8,Dev2:4"}},
     with("Dev2/ai1, Dev2/ai0", WAVEGRAB_TERMINAL_DIFF, -10, 10, 2000, 3000, 30)},
    {"time_out_at_a_piece", {}, with("Dev1/ai0:1", -1, -5, 5, 100, 1000, 2.0)},
    {"outside_10_v", {}, with("Dev1/ai1", -1, -10.5, 10, 1000, 100, -1)},
    {"channel_not_on_the_device", {}, with("Dev1/ai8", -1, -5, 5, 1000, 100, -1)},
    {"read_fails_after_two_pieces",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@3"}},
     with("Dev1/ai0:1", -1, -5, 5, 1000, 1000, -1)},
    {"stop_fails",
     {{"NISIM_FAIL", "DAQmxStopTask=-200010"}},
     with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
    // The merge of warnings and errors over the steps, and runs that end
    // otherwise than by their last sample.
    {"warnings_of_the_channel_and_a_read",
     {{"NISIM_FAIL", "DAQmxCreateAIVoltageChan=200001,DAQmxReadAnalogF64=200005@2"}},
     with("Dev1/ai0:1", -1, -5, 5, 1000, 300, -1)},
    {"start_refused",
     {{"NISIM_FAIL", "DAQmxStartTask=-200279"}},
     with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
    {"timing_refused_without_a_text",
     {{"NISIM_FAIL", "DAQmxCfgSampClkTiming=-200077,DAQmxGetExtendedErrorInfo=-1"}},
     with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
    {"clear_fails_twice",
     {{"NISIM_FAIL", "DAQmxClearTask=-200088"}},
     with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
    {"reads_of_7_samples",
     {{"NISIM_SHORT_READ", "7"}},
     with("Dev1/ai1:0", -1, -5, 5, 1000, 100, -1)},
    {"reads_deliver_nothing",
     {{"NISIM_SHORT_READ", "0"}},
     with("Dev1/ai0", -1, -5, 5, 1000, 100, -1)},
};

// Both tests below take the same cases, so each case is tried as a run in one call and as a run in
// pieces.
class ByTheSettings : public ::testing::TestWithParam<SameAsPositional> {};

// Makes the acquisition by arguments, keeps its results and trace, makes it again by settings, and
// compares the two. Nothing here says what the right result is, only that both ways give the same
// one.
TEST_P(ByTheSettings, RunAsAcquire) {
  const SameAsPositional& c = GetParam();
  // Room for four channels, the most a case names, and three values over. four_channels_narrow has
  // 500 samples, so 4 * 500 + 3 = 2003 values, of which its run can fill 2000. A case with five
  // channels would need a larger factor.
  const std::int32_t capacity = 4 * c.settings.samples_per_channel + 3;
  Acquired positional;
  std::vector<std::string> positional_calls;
  {
    // The block destroys this driver before the second one is made, so the results and the trace
    // have to be copied out of it first.
    SimulatedAcquisitionDriver driver(c.variables);
    const std::intptr_t handle = new_handle();
    positional = acquire(handle, c.settings, capacity);
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
    // Taken after the close, here and below, so that driver calls made by closing are compared as
    // well.
    positional_calls = calls_seen(driver);
  }
  SimulatedAcquisitionDriver driver(c.variables);
  const std::intptr_t handle = handle_set_to(c.settings);
  const Acquired by_settings = run(handle, capacity);
  EXPECT_EQ(by_settings.status, positional.status);
  EXPECT_EQ(without_task_names(by_settings.text), without_task_names(positional.text));
  EXPECT_EQ(by_settings.samples, positional.samples);
  // Compares the whole arrays, not just the samples reported, so a value that only one of the two
  // wrote beyond its samples shows as a difference.
  EXPECT_EQ(by_settings.data, positional.data);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_EQ(calls_seen(driver), positional_calls);
  // Two empty traces would be equal too; this makes sure that the comparison was one of real
  // driver calls.
  EXPECT_GT(positional_calls.size(), 2u);
}

// Opened and read in pieces of 64 values until the run has ended, then closed.
struct PieceRun {
  std::int32_t opened = 1;
  // Filled in by the test for the run by arguments only; the run by settings is compared through
  // the test's own text buffer.
  std::string opened_text;
  std::vector<Piece> pieces;
  std::int32_t closed = 1;
  std::string closed_text;
};

// Takes the status of an open or start already made, so that it serves both. It reads on even if
// that status is an error: what a read then answers is part of what the two ways must have in
// common.
PieceRun read_to_the_end(std::intptr_t handle, std::int32_t opened) {
  PieceRun run;
  run.opened = opened;
  // The limit keeps a run that never reports its end from hanging the test. It is far above what
  // the cases need: 64 values hold 32 scans of two channels, so 3000 samples take some 94 full
  // pieces.
  for (int reads = 0; reads < 10000; ++reads) {
    run.pieces.push_back(read_piece(handle, -1, 64));
    // Tested after the piece is stored, so the last piece, with its status and text, is compared
    // as well.
    if (run.pieces.back().finished != 0) break;
  }
  char text[512];
  run.closed = WavegrabClose(handle, text, sizeof text);
  run.closed_text = text;
  return run;
}

// The same comparison for the piece form, piece by piece: the two runs must agree in where they
// are cut as well as in their samples.
TEST_P(ByTheSettings, StartAsOpen) {
  const SameAsPositional& c = GetParam();
  const AcquireSettings& s = c.settings;
  PieceRun positional;
  std::vector<std::string> positional_calls;
  {
    SimulatedAcquisitionDriver driver(c.variables);
    const std::intptr_t handle = new_handle();
    char text[512];
    const std::int32_t opened =
        WavegrabOpen(handle, s.channels.c_str(), s.terminal_config, s.min_volts, s.max_volts,
                     s.rate, s.samples_per_channel, text, sizeof text);
    positional = read_to_the_end(handle, opened);
    // Set only now, because the assignment above replaces the whole PieceRun, its opened_text
    // included.
    positional.opened_text = text;
    positional_calls = calls_seen(driver);
  }
  SimulatedAcquisitionDriver driver(c.variables);
  const std::intptr_t handle = handle_set_to(s);
  char text[512];
  // The start is an argument of the call, so it is complete, and its text written, before the
  // first read.
  const PieceRun by_settings = read_to_the_end(handle, WavegrabStart(handle, text, sizeof text));
  EXPECT_EQ(by_settings.opened, positional.opened);
  EXPECT_EQ(without_task_names(text), without_task_names(positional.opened_text));
  // Has to stop the test when it fails, since the loop below indexes both lists by the length of
  // one.
  ASSERT_EQ(by_settings.pieces.size(), positional.pieces.size());
  for (std::size_t i = 0; i < positional.pieces.size(); ++i) {
    EXPECT_EQ(by_settings.pieces[i].status, positional.pieces[i].status) << "piece " << i;
    EXPECT_EQ(without_task_names(by_settings.pieces[i].text),
              without_task_names(positional.pieces[i].text))
        << "piece " << i;
    EXPECT_EQ(by_settings.pieces[i].scans, positional.pieces[i].scans) << "piece " << i;
    EXPECT_EQ(by_settings.pieces[i].data, positional.pieces[i].data) << "piece " << i;
  }
  EXPECT_EQ(by_settings.closed, positional.closed);
  EXPECT_EQ(by_settings.closed_text, positional.closed_text);
  EXPECT_EQ(calls_seen(driver), positional_calls);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, ByTheSettings, ::testing::ValuesIn(kSameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings a run needs, in the order a start looks for them.
const char* const kRequired[] = {"channels", "rate", "samples"};

// Sets the settings of kRequired except one, so that a refusal can only be about that one. 100
// serves as the rate and as the sample count alike: a run of 100 samples at 100 per second.
void set_required_but(std::intptr_t handle, const std::string& left_out) {
  for (const char* name : kRequired) {
    if (left_out == name) continue;
    // Compared through a std::string, since == on two char pointers would compare addresses.
    const std::int32_t status = name == std::string("channels")
                                    ? WavegrabSetText(handle, name, "Dev1/ai0:1", nullptr, 0)
                                    : WavegrabSetNumber(handle, name, 100, nullptr, 0);
    EXPECT_EQ(status, 0) << name;
  }
}

class RequiredSetting : public ::testing::TestWithParam<const char*> {};

TEST_P(RequiredSetting, MissingRefusesAStartThatThenSucceeds) {
  const std::string missing = GetParam();
  const std::string expected = "Wavegrab: " + missing + " is required and not set";
  SimulatedAcquisitionDriver driver;
  const std::intptr_t run_handle = new_handle();
  // Two handles, because a handle that has run cannot be started afterwards; each form needs its
  // own to be refused on and then to succeed on.
  const std::intptr_t start_handle = new_handle();
  set_required_but(run_handle, missing);
  set_required_but(start_handle, missing);

  const Acquired refused = run(run_handle, 1000);
  EXPECT_EQ(refused.status, WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(refused.text, expected);
  EXPECT_EQ(refused.samples, 0);
  // Every element is still kGuard: the refused run wrote nothing into the array.
  EXPECT_EQ(refused.data, std::vector<double>(1000, kGuard));
  char text[512];
  EXPECT_EQ(WavegrabStart(start_handle, text, sizeof text), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(std::string(text), expected);
  // Checked at this point, between the refusals and the runs that succeed, because those do call
  // the driver.
  EXPECT_TRUE(driver.lines().empty());

  // Not started: the setting may still be set, and the run starts then.
  for (const std::intptr_t handle : {run_handle, start_handle}) {
    const std::int32_t set =
        missing == "channels" ? WavegrabSetText(handle, "channels", "Dev1/ai0:1", text, sizeof text)
                              : WavegrabSetNumber(handle, missing.c_str(), 100, text, sizeof text);
    EXPECT_EQ(set, 0) << text;
  }
  const Acquired ran = run(run_handle, 1000);
  EXPECT_EQ(ran.status, 0) << ran.text;
  EXPECT_EQ(ran.samples, 100);
  // samples_in_place gives a text, empty when the values stand where they should, so a failure
  // prints what is wrong.
  EXPECT_EQ(samples_in_place(ran.data, {0, 1}, Layout::kByChannel, 100, 100, 100, 10), "");
  EXPECT_EQ(WavegrabStart(start_handle, text, sizeof text), 0) << text;
  // 200 values hold two channels of 100 samples, so this one read can take the whole run.
  EXPECT_EQ(read_piece(start_handle, -1, 200).scans, 100);
  for (const std::intptr_t handle : {run_handle, start_handle}) {
    EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, RequiredSetting, ::testing::ValuesIn(kRequired),
                         [](const auto& info) { return std::string(info.param); });

// Nothing set: the first in the table's order is named.
TEST(WavegrabRequiredSettings, TheFirstMissingNamed) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  char text[512];
  EXPECT_EQ(WavegrabStart(handle, text, sizeof text), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text, "Wavegrab: channels is required and not set");
  // The order of the sets does not matter: samples is set first, yet channels is still the one
  // named, and once channels is set it is rate, which stands before samples. The same handle goes
  // through all the refusals, so none of them starts it.
  ASSERT_EQ(WavegrabSetNumber(handle, "samples", 10, nullptr, 0), 0);
  EXPECT_EQ(run(handle, 10).text, "Wavegrab: channels is required and not set");
  ASSERT_EQ(WavegrabSetText(handle, "channels", "Dev1/ai0", nullptr, 0), 0);
  EXPECT_EQ(run(handle, 10).text, "Wavegrab: rate is required and not set");
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  // Comes after the close, so it also shows that closing a handle never started calls no driver
  // function.
  EXPECT_TRUE(driver.lines().empty());
}

// The array is checked as WavegrabAcquire checks it, and a run, once it
// has run, is not run again.
TEST(WavegrabRun, ArrayRefusedAndOneRunPerHandle) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = handle_set_to(with("Dev1/ai0:2", -1, -5, 5, 1000, 100, -1));
  char text[512];
  // Starts at -1 so that the 0 found after the refusal must have been written by the call.
  std::int32_t samples = -1;
  // The size of 300 would be enough, which leaves the NULL array as the one thing to refuse.
  EXPECT_EQ(WavegrabRun(handle, nullptr, 300, &samples, text, sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text, "Wavegrab: no array for the samples (NULL)");
  EXPECT_EQ(samples, 0);
  // Three channels of 100 samples need 300 values, so 299 is one short, and the 300 of the run
  // further down is just enough. That this run succeeds shows that the refusals before it did not
  // use up the handle.
  EXPECT_EQ(run(handle, 299).text,
            "Wavegrab: the array holds 299 values; 3 channels of 100 samples need 300");
  EXPECT_TRUE(driver.lines().empty());
  EXPECT_EQ(run(handle, 300).status, 0);
  const Acquired again = run(handle, 300);
  EXPECT_EQ(again.status, WAVEGRAB_E_BUSY);
  EXPECT_EQ(again.text,
            "Wavegrab: the acquisition has run already; WavegrabNew gives a handle for another");
  // A start on a handle that has run is refused like a second run; after the close below, both
  // meet an invalid handle instead.
  EXPECT_EQ(WavegrabStart(handle, text, sizeof text), WAVEGRAB_E_BUSY);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_EQ(run(handle, 300).status, WAVEGRAB_E_INVALID_HANDLE);
  EXPECT_EQ(WavegrabStart(handle, text, sizeof text), WAVEGRAB_E_INVALID_HANDLE);
}

// The positional exports leave the settings they were given on the handle.
TEST(WavegrabPositional, TheirArgumentsAreTheHandlesSettings) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  char text[512];
  ASSERT_EQ(
      WavegrabOpen(handle, "Dev1/ai1:0", WAVEGRAB_TERMINAL_NRSE, -2, 2, 500, 50, text, sizeof text),
      0)
      << text;
  // WavegrabOpen takes no time-out, so none is looked for. The channel count is not an argument
  // either: it follows from "Dev1/ai1:0", which names two channels.
  const std::pair<const char*, double> numbers[] = {{"terminal", WAVEGRAB_TERMINAL_NRSE},
                                                    {"min_volts", -2},
                                                    {"max_volts", 2},
                                                    {"rate", 500},
                                                    {"samples", 50},
                                                    {"channel_count", 2}};
  for (const auto& [name, expected] : numbers) {
    double value = 0;
    EXPECT_EQ(WavegrabGetNumber(handle, name, &value, text, sizeof text), 0) << text;
    EXPECT_EQ(value, expected) << name;
  }
  char names[64];
  EXPECT_EQ(WavegrabGetText(handle, "channel_names", names, sizeof names, text, sizeof text), 0);
  // The range counts down, and the names keep that order: ai1 comes before ai0.
  EXPECT_STREQ(names, "Dev1/ai1, Dev1/ai0");
  // Opening by arguments counts as the start, so the settings are locked from then on.
  EXPECT_EQ(WavegrabSetNumber(handle, "rate", 1000, text, sizeof text), WAVEGRAB_E_SETTING_LOCKED);
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
}

// While a call runs on the handle (a run, or a read of the piece form, in
// real time), its settings are neither set nor read: WAVEGRAB_E_BUSY.
TEST(WavegrabSettings, BusyWhileACallRunsOnTheHandle) {
  // The variable is left without a value, so the run keeps real time: 6000 samples at 100 per
  // second take a minute, long enough for the calls below to meet it under way.
  SimulatedAcquisitionDriver driver({{"NISIM_VIRTUAL_TIME", nullptr}});
  const AcquireSettings minute = with("Dev1/ai0", -1, -5, 5, 100, 6000, -1);
  for (const bool in_pieces : {false, true}) {
    const std::intptr_t handle = handle_set_to(minute);
    char text[512];
    if (in_pieces) {
      // Started on this thread, so that in the piece form the call running on the other thread is
      // the read alone.
      ASSERT_EQ(WavegrabStart(handle, text, sizeof text), 0) << text;
    }
    // The thread uses the handle and the flag of this pass by reference, so it must be joined
    // before the pass ends. Its call is to end by the cancel below, not by its last sample.
    test_support::Thread running([&] {
      const std::int32_t status =
          in_pieces ? read_piece(handle, -1, 6000).status : run(handle, 6000).status;
      EXPECT_EQ(status, WAVEGRAB_E_CANCELLED);
    });
    std::int32_t progress = 0;
    // Progress above 0 means that the other thread's call has samples already. Without this wait,
    // the calls below could come before it and find the handle free. Progress can be asked for
    // while the call runs.
    while (progress == 0) {
      ASSERT_EQ(WavegrabProgress(handle, &progress), 0);
    }
    // The acquisition has started as well, but the running call is what gets reported:
    // WAVEGRAB_E_BUSY, not WAVEGRAB_E_SETTING_LOCKED.
    EXPECT_EQ(WavegrabSetNumber(handle, "rate", 50, text, sizeof text), WAVEGRAB_E_BUSY);
    EXPECT_STREQ(text, "Wavegrab: another call is running on this acquisition");
    double rate = 0;
    EXPECT_EQ(WavegrabGetNumber(handle, "rate", &rate, text, sizeof text), WAVEGRAB_E_BUSY);
    char names[64];
    EXPECT_EQ(WavegrabGetText(handle, "channel_names", names, sizeof names, text, sizeof text),
              WAVEGRAB_E_BUSY);
    EXPECT_EQ(WavegrabCancel(handle), 0);
    // A cancel does not wait for the call to return; the join does, and only then is the handle
    // free to be read again.
    running.join();
    EXPECT_EQ(WavegrabGetNumber(handle, "rate", &rate, text, sizeof text), 0) << text;
    // Still the 100 it was started with: the 50 refused above left no trace.
    EXPECT_EQ(rate, 100);
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
}

}  // namespace
