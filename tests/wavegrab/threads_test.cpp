// Overlapping VoltBurst calls from several threads. Each creates its own task
// on Dev1/ai0; the driver lets one run at a time on the channel and refuses
// the others, so each call either hands back its samples or reports the
// refusal, and every task is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "simulated_driver.h"
#include "simulated_waveform.h"
#include "test_thread.h"
#include "texts.h"
#include "wavegrab.h"

namespace {

constexpr int kThreads = 6;
constexpr double kRate = 1000.0;
constexpr int kCount = 200;
constexpr double kGuard = -1234.5;

enum class Outcome { kSamples, kUntouched, kMixed };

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
  wavegrab_test::SimulatedDriver driver({{"NISIM_VIRTUAL_TIME", nullptr}});
  std::vector<std::vector<double>> arrays(kThreads, std::vector<double>(kCount, kGuard));
  std::atomic<int> waiting{kThreads};

  ::testing::internal::CaptureStderr();
  std::vector<test_support::Thread> threads;
  for (auto& array : arrays) {
    threads.emplace_back([&waiting, &array] {
      --waiting;
      while (waiting.load() > 0) std::this_thread::yield();
      VoltBurst(kRate, kCount, array.data(), kCount);
    });
  }
  for (auto& thread : threads) thread.join();
  const std::string errors = ::testing::internal::GetCapturedStderr();

  int refused = 0;
  for (const auto& array : arrays) {
    const Outcome outcome = outcome_of(array);
    EXPECT_NE(outcome, Outcome::kMixed);
    if (outcome == Outcome::kUntouched) ++refused;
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
  EXPECT_EQ(occurrences(errors, console::text::kAcquisitionErrorHeading),
            static_cast<std::size_t>(refused));
  EXPECT_EQ(occurrences(errors, "DAQmxReadAnalogF64: "), static_cast<std::size_t>(refused));
}

}  // namespace
