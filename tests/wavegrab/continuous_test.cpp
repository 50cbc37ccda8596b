// Runs without end (samples 0) through the settings table, on the stand-in:
// read piece by piece, their samples the documented waveform bit for bit at
// the task's own sample numbers (read and lost), ended by the duration, a
// cancel, a close or an error; the stand-in's scripted faults at the start,
// the middle and the end of a run, each gap counted exactly and never inside
// a piece; the progress settings, which other threads read while a read
// runs (count_limits_test.cpp: past 2^31 samples). The positional
// exports refuse 0 samples as they always did, and the one-call form refuses
// a run without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/documented_waveform.h"
#include "tests/support/test_thread.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;
using namespace wavegrab_test::procedure_calls;
using namespace wavegrab_test::run_calls;

constexpr char kTotal[] = "DAQmxGetReadTotalSampPerChanAcquired";
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// What a run read: each piece's status and text, and where its samples lie
// in the task's numbering (read and lost before it).
struct ReadPiece {
  Piece piece;
  std::uint64_t first = 0;
};

struct WholeRun {
  std::vector<ReadPiece> pieces;
  std::string fault;  // the first sample out of place, the first bad piece, or ""
};

// The pieces' samples against the documented waveform of the channels, each
// piece from its first sample on, whole scans only and nothing after them.
std::string pieces_in_place(const std::vector<ReadPiece>& pieces, const std::vector<int>& numbers,
                            double rate, std::int32_t room) {
  const std::size_t n = numbers.size();
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = pieces[p].piece;
    for (std::size_t at = 0; at < piece.data.size(); ++at) {
      const std::uint64_t scan = at / n;
      const bool read = scan < static_cast<std::uint64_t>(piece.scans);
      const double expected =
          read ? test_support::documented_sample(numbers[at % n], pieces[p].first + scan, rate, 5)
               : kGuard;
      if (piece.data[at] != expected) {
        return "piece " + std::to_string(p) + " (from sample " + std::to_string(pieces[p].first) +
               ") value " + std::to_string(at) + " of " + std::to_string(room);
      }
    }
  }
  return "";
}

// Reads `handle` in pieces of `room` values until the run ends (at most
// `most_reads`), each waiting for ever.
WholeRun read_to_the_end(std::intptr_t handle, const std::vector<int>& numbers, double rate,
                         std::int32_t room, int most_reads = 100000) {
  WholeRun run;
  for (int reads = 0;; ++reads) {
    if (reads == most_reads) {
      run.fault = "the run does not end";
      return run;
    }
    ReadPiece read;
    read.first =
        static_cast<std::uint64_t>(number(handle, "samples_read") + number(handle, "samples_lost"));
    read.piece = read_piece(handle, -1, room);
    run.pieces.push_back(read);
    if (read.piece.finished != 0) break;
  }
  run.fault = pieces_in_place(run.pieces, numbers, rate, room);
  return run;
}

std::uint64_t scans_of(const WholeRun& run) {
  std::uint64_t scans = 0;
  for (const ReadPiece& read : run.pieces) scans += static_cast<std::uint64_t>(read.piece.scans);
  return scans;
}

// ---- Runs to their duration, bit for bit -----------------------------------

struct DurationCase {
  const char* name;
  const char* channels;
  std::vector<int> numbers;
  double rate;
  double duration;
  std::uint64_t samples;  // ceil(duration x rate)
  std::int32_t room;      // values per piece
  Variables variables;
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

const DurationCase kDurations[] = {
    {"a_virtual_hour_at_10_per_second", "Dev1/ai0", {0}, 10, 3600, 36000, 997, {}},
    {"three_channels_in_pieces_of_7", "Dev1/ai2:0", {2, 1, 0}, 1000, 1.5, 1500, 7, {}},
    {"a_duration_between_two_samples", "Dev1/ai1, Dev1/ai3", {1, 3}, 1000, 0.1234, 124, 4096, {}},
    {"less_than_a_sample", "Dev1/ai0", {0}, 1000, 1e-6, 1, 64, {}},
    {"short_reads", "Dev1/ai0:1", {0, 1}, 2000, 2, 4000, 1000, {{"NISIM_SHORT_READ", "13"}}},
};

class WithADuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(WithADuration, EndsAfterItsSamplesTheWaveformInPieces) {
  const DurationCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  RunWithoutEnd settings;
  settings.channels = c.channels;
  settings.rate = c.rate;
  settings.duration = c.duration;
  const std::intptr_t handle = started(settings);
  const WholeRun run = read_to_the_end(handle, c.numbers, c.rate, c.room);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(scans_of(run), c.samples);
  for (const ReadPiece& read : run.pieces) {
    ASSERT_EQ(read.piece.status, 0) << read.piece.text;
  }
  EXPECT_EQ(number(handle, "samples_read"), static_cast<double>(c.samples));
  for (const char* none : {"samples_lost", "gap_count", "last_gap_sample", "last_gap_lost"}) {
    EXPECT_EQ(number(handle, none), 0) << none;
  }
  std::int32_t progress = -1;
  EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
  EXPECT_EQ(progress, static_cast<std::int32_t>(c.samples));
  const Piece after = read_piece(handle, -1, c.room);
  EXPECT_EQ(std::make_tuple(after.status, after.scans, after.finished), std::make_tuple(0, 0, 1));
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);

  // A continuous task, its buffer the driver's default; reads of a piece or less.
  const std::vector<TraceCall> calls = driver.calls();
  const std::string timing = "DAQmxCfgSampClkTiming(T, \"\", " +
                             std::to_string(static_cast<long long>(c.rate)) +
                             ", 10280, 10123, 0) -> 0";
  EXPECT_EQ(without_task_numbers(driver.lines().at(2)), timing);
  const auto piece = static_cast<long long>(std::max(1.0, std::floor(c.rate / 10)));
  for (const TracedRead& read : reads_of(calls)) {
    EXPECT_LE(read.asked, piece);
    EXPECT_EQ(read.fill_mode, 1);
  }
  EXPECT_TRUE(every_task_cleared_retrying_once(calls));
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, WithADuration, ::testing::ValuesIn(kDurations),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cancel and close ---------------------------------------------------------

// Cancelled between two reads, the run ends at the next one with nothing
// more; what was read stays the waveform.
TEST(WavegrabWithoutEnd, CancelledBetweenReads) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = started({});
  WholeRun run;
  for (int reads = 0; reads < 5; ++reads) {
    run.pieces.push_back({read_piece(handle, -1, 250), static_cast<std::uint64_t>(reads) * 250});
    ASSERT_EQ(run.pieces.back().piece.status, 0) << run.pieces.back().piece.text;
    ASSERT_EQ(run.pieces.back().piece.finished, 0);
  }
  EXPECT_EQ(pieces_in_place(run.pieces, {0}, 1000, 250), "");
  ASSERT_EQ(WavegrabCancel(handle), 0);
  for (int read = 0; read < 2; ++read) {
    const Piece cancelled = read_piece(handle, -1, 250);
    EXPECT_EQ(cancelled.status, WAVEGRAB_E_CANCELLED);
    EXPECT_EQ(cancelled.text, "Wavegrab: the acquisition was cancelled");
    EXPECT_EQ(std::make_pair(cancelled.scans, cancelled.finished), std::make_pair(0, 1));
  }
  EXPECT_EQ(number(handle, "samples_read"), 1250);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

// In real time, from another thread while a read waits: a cancel ends the
// read with the samples it has, a close cancels it and waits for it.
TEST(WavegrabWithoutEnd, CancelledOrClosedWhileAReadWaits) {
  for (const bool by_close : {false, true}) {
    SimulatedAcquisitionDriver driver({{"NISIM_VIRTUAL_TIME", nullptr}});
    RunWithoutEnd settings;
    settings.rate = 100;
    const std::intptr_t handle = started(settings);
    ASSERT_NE(handle, 0);
    Piece piece;
    test_support::Thread reading([&] { piece = read_piece(handle, -1, 100000); });
    std::int32_t progress = 0;
    while (progress == 0) {
      ASSERT_EQ(WavegrabProgress(handle, &progress), 0);
    }
    char text[512];
    if (by_close) {
      EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
    } else {
      EXPECT_EQ(WavegrabCancel(handle), 0);
    }
    reading.join();
    EXPECT_EQ(piece.status, WAVEGRAB_E_CANCELLED) << piece.text;
    EXPECT_GE(piece.scans, progress);
    EXPECT_EQ(pieces_in_place({{piece, 0}}, {0}, 100, 100000), "");
    if (!by_close) {
      EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
    }
    EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
    const std::vector<std::string> steps = steps_of(driver.calls());
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(steps.end() - 2, steps.end()),
              (std::vector<std::string>{kStop, kClear}));
  }
}

// ---- Faults -------------------------------------------------------------------

// A run of 0.5 s at 1000 per second (500 samples per channel) read in pieces
// of 64 scans, with one fault.
struct FaultCase {
  const char* name;
  const char* on_overrun;
  Variables variables;
  std::int32_t status;      // the run's end
  std::regex end_text;      // and its text
  std::uint64_t read;       // samples per channel read
  std::uint64_t lost;       // and lost
  std::uint64_t gap_after;  // the gap's sample, for a run that went on past one
  const char* gap_text;     // "" for none
  std::int32_t close_status;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const std::regex kNoText("^$");
const std::regex kOverwritten(
    "^DAQmxReadAnalogF64: Attempted to read samples that are no longer "
    "available[\\s\\S]*Status Code: -200279$");
const std::regex kDeviceLost("^DAQmxReadAnalogF64: [\\s\\S]*Status Code: -50405$");

FaultCase overflow(const char* name, const char* on_overrun, const char* script, std::uint64_t at,
                   std::uint64_t lost) {
  const bool go_on = on_overrun == std::string("continue");
  return {name,
          on_overrun,
          {{"NISIM_OVERFLOW_AFTER", script}},
          go_on ? 0 : -200279,
          go_on ? kNoText : kOverwritten,
          go_on ? 500 - lost : at,
          lost,
          at,
          go_on ? "samples per channel lost" : "",
          0};
}

FaultCase unplug(const char* name, const char* on_overrun, const char* script, std::uint64_t at) {
  return {name, on_overrun, {{"NISIM_UNPLUG_AFTER", script}}, -50405, kDeviceLost, at, 0, 0,
          "",   -50405};
}

const FaultCase kFaults[] = {
    overflow("overflow_at_the_start_stops", "stop", "0:40", 0, 40),
    overflow("overflow_in_the_middle_stops", "stop", "250:1000", 250, 1000),
    overflow("overflow_at_the_end_stops", "stop", "499:7", 499, 7),
    overflow("overflow_at_the_start_goes_on", "continue", "0:40", 0, 40),
    overflow("overflow_in_the_middle_goes_on", "continue", "250:100", 250, 100),
    overflow("overflow_at_the_end_goes_on", "continue", "490:7", 490, 7),
    unplug("unplugged_at_the_start", "stop", "0", 0),
    unplug("unplugged_in_the_middle", "continue", "300", 300),
    unplug("unplugged_at_the_end", "stop", "499", 499),
};

class AFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AFault, EndsOrGoesOnAsItsSettingSaysCountingEverySample) {
  const FaultCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  RunWithoutEnd settings;
  settings.duration = 0.5;
  settings.on_overrun = c.on_overrun;
  const std::intptr_t handle = started(settings);
  const WholeRun run = read_to_the_end(handle, {0}, 1000, 64);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(scans_of(run), c.read);
  const Piece& last = run.pieces.back().piece;
  EXPECT_EQ(last.status, c.status) << last.text;
  EXPECT_TRUE(std::regex_search(last.text, c.end_text)) << last.text;
  EXPECT_EQ(number(handle, "samples_read"), static_cast<double>(c.read));
  EXPECT_EQ(number(handle, "samples_lost"), static_cast<double>(c.lost));

  // A run that went on has its one gap told by the read that met it, and
  // by the settings: a piece never spans it.
  const bool gap = *c.gap_text != '\0';
  EXPECT_EQ(number(handle, "gap_count"), gap ? 1 : 0);
  int warned = 0;
  for (const ReadPiece& read : run.pieces) {
    if (read.piece.status != WAVEGRAB_W_SAMPLES_LOST) continue;
    ++warned;
    EXPECT_EQ(read.first + static_cast<std::uint64_t>(read.piece.scans), c.gap_after);
    const std::string told = "^Wavegrab: " + std::to_string(c.lost) +
                             " samples per channel lost after sample " +
                             std::to_string(c.gap_after) + R"( \(\d+(\.\d+)?(e-\d+)? s\)$)";
    EXPECT_TRUE(std::regex_search(read.piece.text, std::regex(told))) << read.piece.text;
    EXPECT_EQ(read.piece.finished, 0);
  }
  EXPECT_EQ(warned, gap ? 1 : 0);
  if (gap) {
    EXPECT_EQ(number(handle, "last_gap_sample"), static_cast<double>(c.gap_after));
    EXPECT_EQ(number(handle, "last_gap_lost"), static_cast<double>(c.lost));
    EXPECT_GE(number(handle, "last_gap_seconds"), 0);
  }
  char text[512];
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), c.close_status) << text;
  const std::vector<TraceCall> calls = driver.calls();
  EXPECT_TRUE(every_task_cleared_retrying_once(calls));
  // The loss is the driver's count: asked once for each overrun.
  long long asked = 0;
  for (const TraceCall& call : calls) asked += call.function == kTotal ? 1 : 0;
  EXPECT_EQ(asked, c.lost > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, AFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The other overrun statuses devices report are gone on past as well; a
// restart the driver refuses ends the run.
TEST(WavegrabWithoutEnd, EveryOverrunStatusGoneOnPast) {
  for (const char* status : {"-200279", "-200361", "-200141"}) {
    const std::string fail = std::string("DAQmxReadAnalogF64=") + status + "@3";
    SimulatedAcquisitionDriver driver({{"NISIM_FAIL", fail.c_str()}});
    RunWithoutEnd settings;
    settings.duration = 0.5;
    settings.on_overrun = "continue";
    const std::intptr_t handle = started(settings);
    const WholeRun run = read_to_the_end(handle, {0}, 1000, 100);
    EXPECT_EQ(run.fault, "") << status;
    EXPECT_EQ(scans_of(run), 500u) << status;
    EXPECT_EQ(number(handle, "gap_count"), 1) << status;
    EXPECT_EQ(number(handle, "last_gap_sample"), 200) << status;
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
  SimulatedAcquisitionDriver driver(
      {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200361@2,DAQmxStartTask=-50103@2"}});
  RunWithoutEnd settings;
  settings.on_overrun = "continue";
  const std::intptr_t handle = started(settings);
  const WholeRun run = read_to_the_end(handle, {0}, 1000, 1000);
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(scans_of(run), 100u);
  EXPECT_EQ(run.pieces.back().piece.status, -50103);
  EXPECT_EQ(run.pieces.back().piece.text.rfind("DAQmxStartTask: ", 0), 0u);
  EXPECT_EQ(number(handle, "gap_count"), 0);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

// A lost device ends the run also when overruns are gone on past, keeping
// what arrived before.
TEST(WavegrabWithoutEnd, ALostDeviceEndsTheRunWhateverOnOverrun) {
  for (const std::int32_t status : {-50405, -201003}) {
    const std::string fail = "DAQmxReadAnalogF64=" + std::to_string(status) + "@3";
    SimulatedAcquisitionDriver driver({{"NISIM_FAIL", fail.c_str()}});
    RunWithoutEnd settings;
    settings.on_overrun = "continue";
    const std::intptr_t handle = started(settings);
    const WholeRun run = read_to_the_end(handle, {0}, 1000, 100);
    EXPECT_EQ(run.fault, "") << status;
    EXPECT_EQ(scans_of(run), 200u) << status;
    EXPECT_EQ(run.pieces.back().piece.status, status);
    EXPECT_EQ(run.pieces.back().piece.text.rfind("DAQmxReadAnalogF64: ", 0), 0u);
    EXPECT_EQ(number(handle, "gap_count"), 0) << status;
    EXPECT_EQ(number(handle, "samples_lost"), 0) << status;
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
    // Started once, by WavegrabStart: never restarted.
    const std::vector<std::string> functions = functions_of(driver.calls());
    EXPECT_EQ(std::count(functions.begin(), functions.end(), kStart), 1) << status;
  }
}

// A read that stalls while the device's clock runs on: within the buffer
// nothing is lost; beyond it the next read meets the overwritten samples.
TEST(WavegrabWithoutEnd, AStallWithinTheBufferLosesNothingBeyondItAGap) {
  // 1000 per second: the driver's buffer is 10,000 samples per channel.
  const std::pair<const char*, std::uint64_t> stalls[] = {{"300:5", 0}, {"300:12", 12000}};
  for (const auto& [stall, lost] : stalls) {
    SimulatedAcquisitionDriver driver({{"NISIM_STALL_AFTER", stall}});
    RunWithoutEnd settings;
    settings.duration = 20;
    settings.on_overrun = "continue";
    const std::intptr_t handle = started(settings);
    const WholeRun run = read_to_the_end(handle, {0}, 1000, 1000);
    EXPECT_EQ(run.fault, "") << stall;
    EXPECT_EQ(number(handle, "samples_lost"), static_cast<double>(lost)) << stall;
    EXPECT_EQ(scans_of(run), 20000 - lost) << stall;
    EXPECT_EQ(number(handle, "gap_count"), lost > 0 ? 1 : 0) << stall;
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
}

// A device that sends nothing: each wait for data counts, over the reads,
// until `timeout` (10 s by default) ends the run; a read told to wait less
// returns early without error meanwhile.
TEST(WavegrabWithoutEnd, ADeviceThatSendsNothingEndsTheRunAfterTheTimeout) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxReadAnalogF64=-200284"}});
  const std::intptr_t by_default = started({});
  const Piece waited = read_piece(by_default, -1, 100);
  EXPECT_EQ(waited.status, -200284);
  EXPECT_EQ(waited.text,
            "DAQmxReadAnalogF64: the device sent no samples for 10 s (0 samples per channel read)");
  EXPECT_EQ(waited.finished, 1);
  EXPECT_EQ(WavegrabClose(by_default, nullptr, 0), 0);

  RunWithoutEnd settings;
  settings.timeout = 2;
  const std::intptr_t handle = started(settings);
  for (int read = 0; read < 3; ++read) {
    const Piece early = read_piece(handle, 0.6, 100);
    EXPECT_EQ(std::make_tuple(early.status, early.scans, early.finished), std::make_tuple(0, 0, 0))
        << early.text;
  }
  const Piece stalled = read_piece(handle, 0.6, 100);
  EXPECT_EQ(stalled.status, -200284);
  EXPECT_EQ(stalled.text,
            "DAQmxReadAnalogF64: the device sent no samples for 2 s (0 samples per channel read)");
  EXPECT_EQ(stalled.finished, 1);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  // The driver was told each wait's bound: the caller's (what is left of it
  // by the clock), then what is left of the wait for data.
  std::vector<double> waits;
  for (const TraceCall& call : driver.calls()) {
    if (call.function == kRead) waits.push_back(std::stod(call.args.at(2)));
  }
  const double told[] = {10, 0.6, 0.6, 0.6, 0.2};
  ASSERT_EQ(waits.size(), std::size(told));
  for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], told[i], 0.05) << i;
}

// ---- Progress -------------------------------------------------------------------

// Another thread reads the progress settings while a read runs on the
// handle (the other settings are refused as busy meanwhile).
TEST(WavegrabWithoutEnd, ProgressSettingsReadWhileAReadRuns) {
  SimulatedAcquisitionDriver driver({{"NISIM_VIRTUAL_TIME", nullptr}});
  RunWithoutEnd settings;
  settings.rate = 200;
  const std::intptr_t handle = started(settings);
  ASSERT_NE(handle, 0);
  Piece piece;
  test_support::Thread reading([&] { piece = read_piece(handle, -1, 100000); });
  double read = 0;
  char text[512];
  while (read < 40) {
    double now = -1;
    ASSERT_EQ(WavegrabGetNumber(handle, "samples_read", &now, text, sizeof text), 0) << text;
    EXPECT_GE(now, read);
    read = now;
    for (const char* name :
         {"samples_lost", "gap_count", "last_gap_sample", "last_gap_lost", "last_gap_seconds"}) {
      double value = -1;
      EXPECT_EQ(WavegrabGetNumber(handle, name, &value, text, sizeof text), 0) << text;
      EXPECT_EQ(value, 0) << name;
    }
  }
  double rate = 0;
  EXPECT_EQ(WavegrabGetNumber(handle, "rate", &rate, text, sizeof text), WAVEGRAB_E_BUSY);
  EXPECT_EQ(WavegrabCancel(handle), 0);
  reading.join();
  EXPECT_EQ(number(handle, "samples_read"), piece.scans);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_EQ(WavegrabGetNumber(handle, "samples_read", &read, text, sizeof text),
            WAVEGRAB_E_INVALID_HANDLE);
  EXPECT_STREQ(text, "Wavegrab: not an open acquisition of this library");
}

// ---- Refusals -------------------------------------------------------------------

// WavegrabAcquire and WavegrabOpen refuse 0 samples and fewer as kit 1.1 did.
TEST(WavegrabWithoutEnd, NotByThePositionalExports) {
  SimulatedAcquisitionDriver driver;
  for (const std::int32_t samples : {0, -1, INT32_MIN}) {
    const std::string expected =
        "Wavegrab: samplesPerChannel " + std::to_string(samples) + " is below 1";
    AcquireSettings settings;
    settings.samples_per_channel = samples;
    for (const bool on_a_handle : {false, true}) {
      const std::intptr_t handle = on_a_handle ? new_handle() : 0;
      const Acquired refused = acquire(handle, settings, 100);
      EXPECT_EQ(refused.status, WAVEGRAB_E_INVALID_ARGUMENT);
      EXPECT_EQ(refused.text, expected);
      EXPECT_EQ(refused.samples, 0);
      EXPECT_EQ(refused.data, std::vector<double>(100, kGuard));
      if (on_a_handle) {
        EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
      }
    }
    const std::intptr_t handle = new_handle();
    char text[256];
    EXPECT_EQ(WavegrabOpen(handle, "Dev1/ai0", -1, -5, 5, 1000, samples, text, sizeof text),
              WAVEGRAB_E_INVALID_ARGUMENT);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
  EXPECT_TRUE(driver.lines().empty());
}

// WavegrabRun has no array for a run without end, and a finite run no
// duration: both refused before any driver call, the handle not started.
TEST(WavegrabWithoutEnd, RefusedByTheOneCallFormAndADurationByAFiniteRun) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  char text[512];
  ASSERT_EQ(WavegrabSetText(handle, "channels", "Dev1/ai0", text, sizeof text), 0);
  ASSERT_EQ(WavegrabSetNumber(handle, "rate", 1000, text, sizeof text), 0);
  ASSERT_EQ(WavegrabSetNumber(handle, "samples", 0, text, sizeof text), 0) << text;
  std::vector<double> data(100, kGuard);
  std::int32_t samples = -1;
  EXPECT_EQ(WavegrabRun(handle, data.data(), 100, &samples, text, sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_STREQ(text,
               "Wavegrab: samples 0 is a run without end, read piece by piece: WavegrabStart, "
               "then WavegrabRead");
  EXPECT_EQ(samples, 0);

  ASSERT_EQ(WavegrabSetNumber(handle, "samples", 100, text, sizeof text), 0);
  ASSERT_EQ(WavegrabSetNumber(handle, "duration", 60, text, sizeof text), 0);
  const std::string finite =
      "Wavegrab: duration is for a run without end: samples 0 (a finite run has its samples)";
  EXPECT_EQ(WavegrabRun(handle, data.data(), 100, &samples, text, sizeof text),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(text, finite);
  EXPECT_EQ(WavegrabStart(handle, text, sizeof text), WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(text, finite);
  EXPECT_EQ(data, std::vector<double>(100, kGuard));
  EXPECT_TRUE(driver.lines().empty());

  // Not started: the finite run goes once the duration is none again.
  ASSERT_EQ(WavegrabSetNumber(handle, "duration", kNoEnd, text, sizeof text), 0);
  EXPECT_EQ(WavegrabRun(handle, data.data(), 100, &samples, text, sizeof text), 0) << text;
  EXPECT_EQ(samples, 100);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

}  // namespace
