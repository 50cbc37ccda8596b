// The piece form on the stand-in in virtual time: opened, read in pieces of
// the caller's size until the run has ended, and closed. Each piece holds
// whole scans interleaved by scan, nothing past them; together they are the
// documented waveform; each read asks the driver for no more than the piece
// holds, straight into it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;
using namespace wavegrab_test::procedure_calls;
using namespace wavegrab_test::run_calls;

// Runs the exports as a host would and checks two accounts of each run: what the calls returned,
// and the driver calls the simulated driver traced. Tables of cases feed the parameterised tests
// for whole runs, failed opens and refused opens; single tests cover short waits, refused pieces,
// read errors and a failing stop. Each test sets up the driver before its first export call,
// because the driver's variables choose short reads and failures. The check that tasks were
// cleared comes after WavegrabClose, which may still have stopping and clearing to do.
constexpr char kReads[] = "DAQmxReadAnalogF64...";

struct PieceCase {
  const char* name;
  const char* channels;
  // Channel numbers in the order the expression gives them, so "Dev1/ai1:0" is {1, 0}; the
  // interleaved samples are checked in this order.
  std::vector<int> numbers;
  std::int32_t samples;
  // Capacity in values, not scans: 7 values over 3 channels hold 2 scans, and the seventh value
  // stays unused.
  std::int32_t piece_values;
  Variables variables;
};

const PieceCase kPieceCases[] = {
    {"pieces_of_1_value", "Dev1/ai0", {0}, 50, 1, {}},
    {"pieces_of_7_values", "Dev1/ai0:2", {0, 1, 2}, 100, 7, {}},
    {"pieces_of_4096_values", "Dev1/ai1:0", {1, 0}, 5000, 4096, {}},
    {"pieces_of_4096_values_from_short_reads",
     "Dev1/ai3, Dev1/ai1",
     {3, 1},
     5000,
     4096,
     {{"NISIM_SHORT_READ", "13"}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class PieceByPiece : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceByPiece, WholeScansInEachPieceAndTheWaveformTogether) {
  const PieceCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  const std::intptr_t handle = opened(c.channels, 1000, c.samples);
  const auto channels = static_cast<std::int32_t>(c.numbers.size());

  std::vector<double> all;
  for (int reads = 0;; ++reads) {
    // Bounds the loop should a run never report its end. The slowest case, one value a piece,
    // needs 50 pieces and is allowed 100 reads.
    ASSERT_LT(reads, 2 * c.samples) << "the run does not end";
    // A few values of room past the capacity, which must stay untouched.
    const Piece piece = read_piece(handle, -1, c.piece_values + 4, c.piece_values);
    ASSERT_EQ(piece.status, 0) << piece.text;
    // Scans still to come, from the values gathered before this piece: with 5000 samples on 2
    // channels, two pieces of 4096 values leave 5000 - 4096 = 904.
    const auto remaining = c.samples - static_cast<std::int32_t>(all.size()) / channels;
    // With a wait of -1 a piece comes back full unless the run has fewer scans left, even where
    // the driver delivers only 13 at a time. Once nothing remains, an empty piece passes too.
    ASSERT_EQ(piece.scans, std::min(c.piece_values / channels, remaining));
    const auto end = piece.data.begin() + piece.scans * channels;
    // The guard must survive from the last whole scan on, not just past the capacity: 7 values on
    // 3 channels leave 1 + 4 = 5 untouched elements.
    ASSERT_EQ(std::vector<double>(end, piece.data.end()),
              std::vector<double>(piece.data.end() - end, kGuard))
        << "read " << reads;
    all.insert(all.end(), piece.data.begin(), end);
    std::int32_t progress = -1;
    EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
    // Progress counts samples per channel, hence the multiplication before comparing with the
    // values gathered.
    EXPECT_EQ(progress * channels, static_cast<std::int32_t>(all.size()));
    if (piece.finished != 0) break;
  }
  EXPECT_EQ(samples_in_place(all, c.numbers, Layout::kByScan, 0, c.samples, 1000, 5), "");
  // The ended run reads nothing more.
  const Piece after = read_piece(handle, -1, 8);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.scans, 0);
  EXPECT_EQ(after.finished, 1);
  EXPECT_EQ(after.data, std::vector<double>(8, kGuard));
  char text[256];
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;

  const std::vector<TraceCall> calls = driver.calls();
  // Taken after the close, so stop and clear are included. The reads count as a single step
  // however many a case needs, which lets one list serve all the cases.
  const std::vector<std::string> steps = {kCreate, kChannel, kTiming, kStart,
                                          kReads,  kStop,    kClear};
  EXPECT_EQ(steps_of(calls), steps);
  EXPECT_TRUE(every_task_cleared_retrying_once(calls));
  for (const TracedRead& read : reads_of(calls)) {
    // Fill mode 1 is DAQmx's grouping by scan number: the driver itself interleaves the values, as
    // the piece has them.
    EXPECT_EQ(read.fill_mode, 1);
    // The driver is asked for samples per channel but told the array size in values, so the two
    // differ by the channel count.
    EXPECT_EQ(read.array_size, read.asked * channels);
    EXPECT_LE(read.array_size, c.piece_values);
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, PieceByPiece, ::testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A wait shorter than the piece takes: what arrived, no error, the run goes on.
TEST(WavegrabPieces, AWaitThatEndsEarlyIsNoError) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = opened("Dev1/ai0:1", 100, 1000);
  // Half a second at 100 per second brings 50 scans, though the piece has room for 1000.
  const Piece early = read_piece(handle, 0.5, 2000);
  EXPECT_EQ(early.status, 0);
  EXPECT_EQ(early.text, "");
  EXPECT_EQ(early.scans, 50);
  EXPECT_EQ(early.finished, 0);
  EXPECT_EQ(samples_in_place(early.data, {0, 1}, Layout::kByScan, 0, 50, 100, 5), "");
  const Piece rest = read_piece(handle, -1, 2000);
  EXPECT_EQ(rest.status, 0);
  // The second read continues where the first stopped: 1000 - 50 = 950 scans.
  EXPECT_EQ(rest.scans, 950);
  EXPECT_EQ(rest.finished, 1);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

TEST(WavegrabPieces, RefusedPiecesReadNothing) {
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = opened("Dev1/ai0:2", 1000, 100);
  // The array has 8 elements but the call is told 2, one short of a scan of 3 channels.
  const Piece below_a_scan = read_piece(handle, -1, 8, 2);
  EXPECT_EQ(below_a_scan.status, WAVEGRAB_E_CAPACITY);
  EXPECT_EQ(below_a_scan.text, "Wavegrab: the piece has no room for one scan of every channel");
  const Piece no_wait = read_piece(handle, std::nan(""), 8);
  EXPECT_EQ(no_wait.status, WAVEGRAB_E_INVALID_ARGUMENT);
  for (const Piece& refused : {below_a_scan, no_wait}) {
    EXPECT_EQ(refused.scans, 0);
    // Unlike a refused open, a refused read does not end the run.
    EXPECT_EQ(refused.finished, 0);
    EXPECT_EQ(refused.data, std::vector<double>(8, kGuard));
  }
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  EXPECT_EQ(WavegrabRead(handle, -1, nullptr, 8, &scans, &finished, nullptr, 0),
            WAVEGRAB_E_INVALID_ARGUMENT);
  EXPECT_EQ(reads_of(driver.calls()).size(), 0u);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

// An open that fails clears its task at once, a clear that fails tried once
// more; every read then tells how the run ended, and the close has nothing
// to stop.
struct FailedOpen {
  const char* name;
  Variables variables;
  // Driver calls expected up to the close; the close must add none.
  std::vector<std::string> steps;
};

const FailedOpen kFailedOpens[] = {
    {"channel_refused", {}, {kCreate, kChannel, kErrorText, kStop, kClear}},
    {"channel_refused_and_the_clear_fails_once",
     {{"NISIM_FAIL", "DAQmxClearTask=-200088@1"}},
     {kCreate, kChannel, kErrorText, kStop, kClear, kClear}},
};

void PrintTo(const FailedOpen& c, std::ostream* os) { *os << c.name; }

class OpenFailed : public ::testing::TestWithParam<FailedOpen> {};

TEST_P(OpenFailed, ClearsItsTaskAndEndsTheRun) {
  const FailedOpen& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  const std::intptr_t handle = new_handle();
  char text[256];
  // The channel's error stays the result even in the case where the first clear fails as well.
  EXPECT_EQ(WavegrabOpen(handle, "Dev9/ai0", -1, -5, 5, 1000, 100, text, sizeof text), -200220);
  EXPECT_EQ(std::string(text).rfind("DAQmxCreateAIVoltageChan: ", 0), 0u) << text;
  const Piece after = read_piece(handle, -1, 8);
  EXPECT_EQ(after.status, -200220);
  EXPECT_EQ(after.text, text);
  EXPECT_EQ(after.finished, 1);
  EXPECT_EQ(after.scans, 0);
  // Taken after the read, so comparing it with the expected steps also shows that the read made no
  // driver call.
  const auto steps_before_close = steps_of(driver.calls());
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  EXPECT_EQ(steps_of(driver.calls()), steps_before_close);
  EXPECT_EQ(steps_before_close, c.steps);
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, OpenFailed, ::testing::ValuesIn(kFailedOpens),
                         [](const auto& info) { return std::string(info.param.name); });

// An open refused for its arguments has ended the run too, before any driver
// call: every read tells how, and the handle starts no other run.
struct RefusedOpen {
  const char* name;
  const char* channels;
  std::int32_t samples;
  std::int32_t status;
  const char* text;
};

const RefusedOpen kRefusedOpens[] = {
    {"no_samples", "Dev1/ai0", 0, WAVEGRAB_E_INVALID_ARGUMENT,
     "Wavegrab: samplesPerChannel 0 is below 1"},
    {"not_an_expression", "Dev1/ai0,,Dev1/ai1", 100, WAVEGRAB_E_BAD_CHANNELS,
     "Wavegrab: channel expression: an empty item"},
    {"no_expression", nullptr, 100, WAVEGRAB_E_INVALID_ARGUMENT,
     "Wavegrab: no channel expression (NULL)"},
};

void PrintTo(const RefusedOpen& c, std::ostream* os) { *os << c.name; }

class OpenRefused : public ::testing::TestWithParam<RefusedOpen> {};

TEST_P(OpenRefused, EndsTheRunAsReadsThenTell) {
  const RefusedOpen& c = GetParam();
  SimulatedAcquisitionDriver driver;
  const std::intptr_t handle = new_handle();
  char text[256];
  EXPECT_EQ(WavegrabOpen(handle, c.channels, -1, -5, 5, 1000, c.samples, text, sizeof text),
            c.status);
  EXPECT_STREQ(text, c.text);
  // Read twice, since telling the outcome must not use it up.
  for (int read = 0; read < 2; ++read) {
    const Piece after = read_piece(handle, -1, 8);
    EXPECT_EQ(after.status, c.status);
    EXPECT_EQ(after.text, c.text);
    EXPECT_EQ(after.finished, 1);
    EXPECT_EQ(after.scans, 0);
    EXPECT_EQ(after.data, std::vector<double>(8, kGuard));
  }
  // These arguments are valid, so the refusal comes from the handle's state. A WavegrabAcquire
  // refused for its arguments, by contrast, leaves its handle usable.
  EXPECT_EQ(WavegrabOpen(handle, "Dev1/ai0", -1, -5, 5, 1000, 100, text, sizeof text),
            WAVEGRAB_E_BUSY);
  EXPECT_EQ(acquire(handle, {}, 100).status, WAVEGRAB_E_BUSY);
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
  EXPECT_TRUE(driver.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, OpenRefused, ::testing::ValuesIn(kRefusedOpens),
                         [](const auto& info) { return std::string(info.param.name); });

// A driver error in a read ends the run with the scans that arrived.
TEST(WavegrabPieces, ReadErrorEndsTheRun) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@2"}});
  const std::intptr_t handle = opened("Dev1/ai0", 1000, 1000);
  const Piece piece = read_piece(handle, -1, 1000);
  EXPECT_EQ(piece.status, -200279);
  EXPECT_EQ(piece.text.rfind("DAQmxReadAnalogF64: ", 0), 0u) << piece.text;
  // The first driver read delivered 100 scans before the second failed; they are handed over along
  // with the error.
  EXPECT_EQ(piece.scans, 100);
  EXPECT_EQ(piece.finished, 1);
  EXPECT_EQ(samples_in_place(piece.data, {0}, Layout::kByScan, 0, 100, 1000, 5), "");
  char text[256];
  // The read has already told the error, so the close reports only its own steps and succeeds.
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0) << text;
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
}

// The close's own steps: a stop that fails is its status and text.
TEST(WavegrabPieces, CloseTellsHowStopAndClearWent) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxStopTask=-200010"}});
  const std::intptr_t handle = opened("Dev1/ai0", 1000, 100);
  char text[256];
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), -200010);
  EXPECT_EQ(std::string(text).rfind("DAQmxStopTask: ", 0), 0u) << text;
  // A failed stop must not keep the task from being cleared.
  EXPECT_TRUE(every_task_cleared_retrying_once(driver.calls()));
  // The handle is gone even though its close returned an error, so a host cannot repeat the close.
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), WAVEGRAB_E_INVALID_HANDLE);
}

}  // namespace
