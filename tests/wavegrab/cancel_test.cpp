// Progress and cancel from another thread, in real time on short runs and
// with wide margins (the latency itself is measured in bench/): a cancel
// before the start sticks; a cancel early or late, or a close while the call
// runs, ends the call within a few seconds with the samples that arrived in
// place and counted and the task stopped and cleared; a close waits for the
// call and tells how the task's stop and clear went; the progress rises
// monotonically to the count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_thread.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;
using namespace wavegrab_test::procedure_calls;
using namespace wavegrab_test::run_calls;
using Clock = std::chrono::steady_clock;

constexpr char kReads[] = "DAQmxReadAnalogF64...";
constexpr char kCancelledText[] = "Wavegrab: the acquisition was cancelled";
// A cancelled call must be back well within this, however loaded the machine.
constexpr auto kFewSeconds = std::chrono::seconds(5);
const Variables kRealTime = {{"NISIM_VIRTUAL_TIME", nullptr}};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void sleep_seconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

long long delivered_in(const std::vector<TraceCall>& calls) {
  long long total = 0;
  for (const TracedRead& read : reads_of(calls)) total += read.delivered;
  return total;
}

// A cancelled run's trace: the task set up, read for what arrived, stopped
// and cleared once; the reads delivered exactly the count in place.
void expect_cancelled_run(const std::vector<TraceCall>& calls, std::int32_t samples) {
  const std::vector<std::string> read = {kCreate, kChannel, kTiming, kStart, kReads, kStop, kClear};
  const std::vector<std::string> none = {kCreate, kChannel, kTiming, kStart, kStop, kClear};
  EXPECT_EQ(steps_of(calls), samples > 0 ? read : none);
  EXPECT_TRUE(every_task_cleared_retrying_once(calls));
  EXPECT_EQ(delivered_in(calls), samples);
}

TEST(WavegrabCancel, BeforeTheStartSticks) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t acquired = new_handle();
  const std::intptr_t to_open = new_handle();
  test_support::Thread cancelling([&] {
    EXPECT_EQ(WavegrabCancel(acquired), 0);
    EXPECT_EQ(WavegrabCancel(to_open), 0);
  });
  cancelling.join();

  const Acquired got = acquire(acquired, {"Dev1/ai0", -1, -5, 5, 100, 6000}, 6000);
  EXPECT_EQ(got.status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(got.text, "Wavegrab: the acquisition was cancelled before it started");
  EXPECT_EQ(got.samples, 0);
  EXPECT_EQ(samples_in_place(got.data, {}, Layout::kByChannel, 0, 0, 100, 5), "");

  char text[256];
  EXPECT_EQ(WavegrabOpen(to_open, "Dev1/ai0", -1, -5, 5, 100, 6000, text, sizeof text),
            WAVEGRAB_E_CANCELLED);
  const Piece piece = read_piece(to_open, -1, 64);
  EXPECT_EQ(piece.status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(piece.scans, 0);
  EXPECT_EQ(piece.finished, 1);
  EXPECT_TRUE(driver.lines().empty());
  for (const std::intptr_t handle : {acquired, to_open}) {
    std::int32_t progress = -1;
    EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
}

struct CancelCase {
  const char* name;
  double rate;
  std::int32_t samples;  // per channel: the run's length is samples / rate
  double cancel_after;   // seconds after the call began
  std::int32_t fewest;   // samples per channel in place at the least
  std::int32_t most;     // ... and at the most
};

const CancelCase kCancelCases[] = {
    {"early_in_a_60_s_run", 100.0, 6000, 0.05, 0, 100},
    {"late_in_a_3_s_run", 100.0, 300, 2.0, 100, 299},
    {"one_sample_each_half_second_for_60_s", 2.0, 120, 0.3, 0, 6},
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelDuringTheRun : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelDuringTheRun, EndsSoonWithWhatArrived) {
  const CancelCase& c = GetParam();
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = new_handle();
  Acquired got;
  Clock::time_point returned;
  const Clock::time_point start = Clock::now();
  test_support::Thread acquiring([&] {
    got = acquire(handle, {"Dev1/ai0:1", -1, -5, 5, c.rate, c.samples}, 2 * c.samples);
    returned = Clock::now();
  });
  sleep_seconds(c.cancel_after);
  const Clock::time_point cancelled = Clock::now();
  EXPECT_EQ(WavegrabCancel(handle), 0);
  acquiring.join();

  EXPECT_LT(returned - cancelled, kFewSeconds);
  EXPECT_LT(seconds_since(start), c.samples / c.rate);
  EXPECT_EQ(got.status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(got.text, kCancelledText);
  EXPECT_GE(got.samples, c.fewest);
  EXPECT_LE(got.samples, c.most);
  EXPECT_EQ(
      samples_in_place(got.data, {0, 1}, Layout::kByChannel, c.samples, got.samples, c.rate, 5),
      "");
  std::int32_t progress = -1;
  EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
  EXPECT_EQ(progress, got.samples);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  expect_cancelled_run(driver.calls(), got.samples);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, CancelDuringTheRun, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Waits until the acquisition has samples, so that a call is surely running.
void wait_for_progress(std::intptr_t handle) {
  const Clock::time_point start = Clock::now();
  std::int32_t progress = 0;
  while (WavegrabProgress(handle, &progress) == 0 && progress == 0 &&
         Clock::now() - start < kFewSeconds) {
    sleep_seconds(0.01);
  }
}

TEST(WavegrabCancel, CloseWhileAcquiringCancelsAndFreesWhenTheCallReturns) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = new_handle();
  Acquired got;
  test_support::Thread acquiring([&] {
    got = acquire(handle, {"Dev1/ai0", -1, -5, 5, 100, 6000}, 6000);
  });
  wait_for_progress(handle);
  const Clock::time_point closed = Clock::now();
  char text[256] = "unchanged";
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  // The handle is gone at once, while the call may still run.
  std::int32_t progress = -1;
  EXPECT_EQ(WavegrabProgress(handle, &progress), WAVEGRAB_E_INVALID_HANDLE);
  EXPECT_EQ(WavegrabCancel(handle), WAVEGRAB_E_INVALID_HANDLE);
  acquiring.join();

  EXPECT_LT(Clock::now() - closed, kFewSeconds);
  EXPECT_EQ(got.status, WAVEGRAB_E_CANCELLED);
  EXPECT_GT(got.samples, 0);
  EXPECT_EQ(samples_in_place(got.data, {0}, Layout::kByChannel, 6000, got.samples, 100, 5), "");
  expect_cancelled_run(driver.calls(), got.samples);
}

// A piece read under way, ended by a cancel or by a close from another thread.
struct PieceEndCase {
  const char* name;
  const char* channels;
  std::vector<int> numbers;
  bool by_close;
};

const PieceEndCase kPieceEndCases[] = {
    {"cancel", "Dev1/ai0:2", {0, 1, 2}, false},
    {"close", "Dev1/ai0", {0}, true},
};

void PrintTo(const PieceEndCase& c, std::ostream* os) { *os << c.name; }

class PieceReadEnded : public ::testing::TestWithParam<PieceEndCase> {};

TEST_P(PieceReadEnded, SoonWithWhatArrivedAndTheTaskStoppedAndCleared) {
  const PieceEndCase& c = GetParam();
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = opened(c.channels, 100, 6000);
  const auto room = static_cast<std::int32_t>(c.numbers.size()) * 6000;
  Piece piece;
  test_support::Thread reading([&] { piece = read_piece(handle, -1, room); });
  wait_for_progress(handle);
  const Clock::time_point ended = Clock::now();
  EXPECT_EQ(c.by_close ? WavegrabClose(handle, nullptr, 0) : WavegrabCancel(handle), 0);
  reading.join();

  EXPECT_LT(Clock::now() - ended, kFewSeconds);
  EXPECT_EQ(piece.status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(piece.text, kCancelledText);
  EXPECT_EQ(piece.finished, 1);
  EXPECT_GT(piece.scans, 0);
  EXPECT_EQ(samples_in_place(piece.data, c.numbers, Layout::kByScan, 0, piece.scans, 100, 5), "");
  if (c.by_close) {
    // Freed when the read returned, its task stopped and cleared then.
    EXPECT_EQ(WavegrabCancel(handle), WAVEGRAB_E_INVALID_HANDLE);
  } else {
    // The run has ended: a later read says so again and reads nothing.
    const Piece later = read_piece(handle, -1, room);
    EXPECT_EQ(later.status, WAVEGRAB_E_CANCELLED);
    EXPECT_EQ(later.scans, 0);
    EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  }
  expect_cancelled_run(driver.calls(), piece.scans);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, PieceReadEnded, ::testing::ValuesIn(kPieceEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A close whose driver stop and clear fail, while another thread's call runs
// or with none running: it returns once that call has returned, the task
// stopped and cleared (by the close itself, or by the one-call form that
// owns its task), the failed clear tried once more, with the first error of
// those steps and its text; the channel is free again.
enum class Running { kNothing, kPieceRead, kOneCall };

struct FailingCloseCase {
  const char* name;
  Running running;
};

const FailingCloseCase kFailingCloseCases[] = {
    {"while_a_read_runs", Running::kPieceRead},
    {"while_a_one_call_acquisition_runs", Running::kOneCall},
    {"with_no_call_running", Running::kNothing},
};

void PrintTo(const FailingCloseCase& c, std::ostream* os) { *os << c.name; }

class CloseWithFailingStopAndClear : public ::testing::TestWithParam<FailingCloseCase> {};

TEST_P(CloseWithFailingStopAndClear, WaitsStopsClearsAgainAndTellsTheFirstError) {
  const FailingCloseCase& c = GetParam();
  constexpr std::int32_t kStopFailed = -88709;
  SimulatedAcquisitionDriver driver(
      {{"NISIM_VIRTUAL_TIME", nullptr},
       {"NISIM_FAIL", "DAQmxStopTask=-88709@1,DAQmxClearTask=-88710@1"}});
  const bool one_call = c.running == Running::kOneCall;
  const std::intptr_t handle = one_call ? new_handle() : opened("Dev1/ai0", 100, 6000);
  Piece piece;
  Acquired got;
  test_support::Thread calling([&] {
    if (c.running == Running::kPieceRead) piece = read_piece(handle, -1, 6000);
    if (one_call) got = acquire(handle, {"Dev1/ai0", -1, -5, 5, 100, 6000}, 6000);
  });
  if (c.running != Running::kNothing) wait_for_progress(handle);
  char text[4096] = "unchanged";
  EXPECT_EQ(WavegrabClose(handle, text, sizeof text), kStopFailed);
  // Before it returned: the reads, then the stop and both clears.
  const std::vector<TraceCall> calls = driver.calls();
  calling.join();

  EXPECT_EQ(std::string(text).rfind("DAQmxStopTask: ", 0), 0u) << text;
  EXPECT_NE(std::string(text).find("-88709"), std::string::npos) << text;
  std::vector<std::string> steps = {kCreate, kChannel, kTiming, kStart};
  if (c.running != Running::kNothing) steps.push_back(kReads);
  for (const char* step : {kStop, kErrorText, kClear, kClear}) steps.push_back(step);
  EXPECT_EQ(steps_of(calls), steps);
  if (c.running == Running::kPieceRead) {
    EXPECT_EQ(piece.status, WAVEGRAB_E_CANCELLED) << piece.text;
    EXPECT_GT(piece.scans, 0);
  }
  if (one_call) {
    // The call's own result is its cancel, as without a failing stop.
    EXPECT_EQ(got.status, WAVEGRAB_E_CANCELLED) << got.text;
    EXPECT_EQ(got.text, kCancelledText);
    EXPECT_GT(got.samples, 0);
  }
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), WAVEGRAB_E_INVALID_HANDLE);
  const Acquired again = acquire(0, {"Dev1/ai0", -1, -5, 5, 1000, 10}, 10);
  EXPECT_EQ(again.status, 0) << again.text;
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, CloseWithFailingStopAndClear,
                         ::testing::ValuesIn(kFailingCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavegrabProgressPolls, RiseMonotonicallyToTheCount) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = new_handle();
  std::atomic<bool> done{false};
  Acquired got;
  test_support::Thread acquiring([&] {
    got = acquire(handle, {"Dev1/ai0", -1, -5, 5, 100, 100}, 100);
    done = true;
  });
  std::vector<std::int32_t> seen;
  while (!done) {
    std::int32_t progress = -1;
    EXPECT_EQ(WavegrabProgress(handle, &progress), 0);
    seen.push_back(progress);
    // Another call meanwhile is refused, not run.
    if (seen.size() == 10) {
      EXPECT_EQ(acquire(handle, {}, 100).status, WAVEGRAB_E_BUSY);
    }
    sleep_seconds(0.002);
  }
  acquiring.join();

  ASSERT_EQ(got.status, 0) << got.text;
  std::int32_t final_progress = -1;
  EXPECT_EQ(WavegrabProgress(handle, &final_progress), 0);
  EXPECT_EQ(final_progress, 100);
  seen.push_back(final_progress);
  int distinct = 1;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_LE(seen[i - 1], seen[i]) << "poll " << i;
    distinct += seen[i] != seen[i - 1];
  }
  // One second in pieces of 0.1 s: the polls see several of them.
  EXPECT_GE(distinct, 3);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

}  // namespace
