// Progress and cancel from another thread, in real time on short runs and
// with wide margins (the latency itself is measured in bench/): a cancel
// before the start sticks; a cancel early or late, or a close while the call
// runs, ends the call within a few seconds with the samples that arrived in
// place and counted and the task stopped and cleared; the progress rises
// monotonically to the count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "configurable_support.h"
#include "simulated_driver.h"
#include "test_thread.h"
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
  EXPECT_TRUE(every_task_cleared_once(calls));
  EXPECT_EQ(delivered_in(calls), samples);
}

TEST(WavegrabCancel, BeforeTheStartSticks) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t acquired = new_handle();
  const std::intptr_t opened = new_handle();
  EXPECT_EQ(WavegrabCancel(acquired), 0);
  EXPECT_EQ(WavegrabCancel(opened), 0);

  const Acquired got = acquire(acquired, {"Dev1/ai0", -1, -5, 5, 100, 6000}, 6000);
  EXPECT_EQ(got.status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(got.text, "Wavegrab: the acquisition was cancelled before it started");
  EXPECT_EQ(got.samples, 0);
  EXPECT_EQ(samples_in_place(got.data, {}, Layout::kByChannel, 0, 0, 100, 5), "");

  char text[256];
  EXPECT_EQ(WavegrabOpen(opened, "Dev1/ai0", -1, -5, 5, 100, 6000, text, sizeof text),
            WAVEGRAB_E_CANCELLED);
  std::vector<double> piece(64, kGuard);
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  EXPECT_EQ(WavegrabRead(opened, -1, piece.data(), 64, &scans, &finished, nullptr, 0),
            WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(scans, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(driver.lines().empty());
  for (const std::intptr_t handle : {acquired, opened}) {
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
  EXPECT_EQ(samples_in_place(got.data, {0, 1}, Layout::kByChannel, c.samples, got.samples, c.rate,
                             5),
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
  test_support::Thread acquiring([&] { got = acquire(handle, {"Dev1/ai0", -1, -5, 5, 100, 6000}, 6000); });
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

TEST(WavegrabCancel, PieceReadEndsAndCloseStopsAndClears) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = new_handle();
  ASSERT_EQ(WavegrabOpen(handle, "Dev1/ai0:2", -1, -5, 5, 100, 6000, nullptr, 0), 0);
  std::vector<double> data(3 * 6000, kGuard);
  std::int32_t status = 1;
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  char text[256];
  test_support::Thread reading([&] {
    status = WavegrabRead(handle, -1, data.data(), 3 * 6000, &scans, &finished, text, sizeof text);
  });
  wait_for_progress(handle);
  const Clock::time_point cancelled = Clock::now();
  EXPECT_EQ(WavegrabCancel(handle), 0);
  reading.join();

  EXPECT_LT(Clock::now() - cancelled, kFewSeconds);
  EXPECT_EQ(status, WAVEGRAB_E_CANCELLED);
  EXPECT_STREQ(text, kCancelledText);
  EXPECT_EQ(finished, 1);
  EXPECT_GT(scans, 0);
  EXPECT_EQ(samples_in_place(data, {0, 1, 2}, Layout::kByScan, 0, scans, 100, 5), "");
  // The run has ended: a later read says so again and reads nothing.
  std::int32_t later_scans = -1;
  EXPECT_EQ(WavegrabRead(handle, -1, data.data(), 3 * 6000, &later_scans, &finished, nullptr, 0),
            WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(later_scans, 0);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  expect_cancelled_run(driver.calls(), scans);
}

TEST(WavegrabCancel, CloseDuringAPieceReadStopsAndClearsWhenTheReadReturns) {
  SimulatedAcquisitionDriver driver(kRealTime);
  const std::intptr_t handle = new_handle();
  ASSERT_EQ(WavegrabOpen(handle, "Dev1/ai0", -1, -5, 5, 100, 6000, nullptr, 0), 0);
  std::vector<double> data(6000, kGuard);
  std::int32_t status = 1;
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  test_support::Thread reading([&] {
    status = WavegrabRead(handle, -1, data.data(), 6000, &scans, &finished, nullptr, 0);
  });
  wait_for_progress(handle);
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
  reading.join();

  EXPECT_EQ(status, WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(samples_in_place(data, {0}, Layout::kByScan, 0, scans, 100, 5), "");
  expect_cancelled_run(driver.calls(), scans);
}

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
