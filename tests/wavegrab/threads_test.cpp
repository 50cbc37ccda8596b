// Overlapping VoltBurst calls from several threads. Each creates its own task
// on Dev1/ai0; the driver lets one run at a time on the channel and refuses
// the others, so each call either hands back its samples or reports the
// refusal, and every task is cleared. Each thread's VoltBurstResult tells of
// its own call alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "shared/texts.h"
#include "standins/nicaiu/simulated_waveform.h"
#include "tests/support/test_thread.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

constexpr int kThreads = 6;
constexpr double kRate = 1000.0;
constexpr int kCount = 200;
constexpr double kGuard = -1234.5;

enum class Outcome { kSamples, kUntouched, kMixed };

struct ThreadResult {
  std::int32_t status = 1;  // no warning of the driver's has this value
  std::string source;
};

ThreadResult this_threads_result() {
  char source[4096];
  ThreadResult result;
  result.status = VoltBurstResult(source, sizeof source);
  result.source = source;
  return result;
}

// Lets `count` threads go on together once all have arrived.
class Meeting {
 public:
  explicit Meeting(int count) : waiting_(count) {}
  void arrive_and_wait() {
    --waiting_;
    while (waiting_.load() > 0) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting_;
};

Outcome outcome_of(const std::vector<double>& array) {
  int samples = 0;
  int untouched = 0;
  for (std::size_t k = 0; k < array.size(); ++k) {
    if (array[k] == nisim::simulated_sample(0, k, kRate, -5.0, 5.0)) ++samples;
    if (array[k] == kGuard) ++untouched;
  }
  if (samples == kCount) return Outcome::kSamples;
  return untouched == kCount ? Outcome::kUntouched : Outcome::kMixed;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(WavegrabThreads, OverlappingCallsEachGetSamplesOrTheRefusal) {
  // Real time, so the reads last long enough to overlap.
  wavegrab_test::SimulatedAcquisitionDriver driver({{"NISIM_VIRTUAL_TIME", nullptr}});
  std::vector<std::vector<double>> arrays(kThreads, std::vector<double>(kCount, kGuard));
  std::vector<ThreadResult> results(kThreads);
  Meeting start(kThreads);

  ::testing::internal::CaptureStderr();
  std::vector<test_support::Thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&start, &array = arrays[t], &result = results[t]] {
      start.arrive_and_wait();
      VoltBurst(kRate, kCount, array.data(), kCount);
      result = this_threads_result();
    });
  }
  for (auto& thread : threads) thread.join();
  const std::string errors = ::testing::internal::GetCapturedStderr();

  int refused = 0;
  for (int t = 0; t < kThreads; ++t) {
    const Outcome outcome = outcome_of(arrays[t]);
    EXPECT_NE(outcome, Outcome::kMixed);
    if (outcome == Outcome::kUntouched) {
      ++refused;
      EXPECT_LT(results[t].status, 0);
      EXPECT_EQ(results[t].source.rfind("DAQmxReadAnalogF64: ", 0), 0u) << results[t].source;
    } else {
      EXPECT_EQ(results[t].status, 0) << results[t].source;
    }
  }
  RecordProperty("refused", refused);
  const auto calls = driver.calls();
  const auto reads_failed = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.function == "DAQmxReadAnalogF64" && call.status < 0;
  });
  const auto created = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.function == "DAQmxCreateTask" && call.status == 0;
  });
  EXPECT_EQ(created, kThreads);
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));
  EXPECT_EQ(reads_failed, refused);
  EXPECT_EQ(occurrences(errors, kit::text::kAcquisitionErrorHeading),
            static_cast<std::size_t>(refused));
  EXPECT_EQ(occurrences(errors, "DAQmxReadAnalogF64: "), static_cast<std::size_t>(refused));
}

// Two threads call at once, one with a count the driver refuses; each then
// reads its own result, and a thread that made no call reads none, whatever
// the others did.
TEST(WavegrabThreads, EachThreadReadsItsOwnResult) {
  wavegrab_test::SimulatedAcquisitionDriver driver;
  ThreadResult refused;
  ThreadResult succeeded;
  ThreadResult no_call;
  Meeting start(3);
  Meeting done(3);

  ::testing::internal::CaptureStderr();
  test_support::Thread failing([&] {
    start.arrive_and_wait();
    VoltBurst(kRate, 0, nullptr, 0);
    done.arrive_and_wait();
    refused = this_threads_result();
  });
  test_support::Thread working([&] {
    start.arrive_and_wait();
    VoltBurst(kRate, kCount, nullptr, 0);
    done.arrive_and_wait();
    succeeded = this_threads_result();
  });
  test_support::Thread idle([&] {
    start.arrive_and_wait();
    done.arrive_and_wait();
    no_call = this_threads_result();
  });
  failing.join();
  working.join();
  idle.join();
  ::testing::internal::GetCapturedStderr();

  EXPECT_LT(refused.status, 0);
  EXPECT_NE(refused.source.find(std::to_string(refused.status)), std::string::npos)
      << refused.source;
  EXPECT_EQ(succeeded.status, 0) << succeeded.source;
  EXPECT_EQ(succeeded.source, "");
  EXPECT_EQ(no_call.status, 0) << no_call.source;
  EXPECT_EQ(no_call.source, "");
}

}  // namespace
