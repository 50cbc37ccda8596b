// The one-time run: however many threads ask at once, the function runs
// once, and none of them returns before it has finished.
#include "shared/platform/run_once.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/support/test_thread.h"

namespace {

constexpr int kThreads = 8;
constexpr int kFinished = 42;

kit::RunOnce g_once;
std::atomic<int> g_runs{0};
std::atomic<int> g_arrived{0};
std::atomic<bool> g_go{false};
std::atomic<int> g_result{0};
std::atomic<int> g_saw_finished{0};

// Keeps running until every thread has called (or is about to call) run, so
// that all of them ask while it is still running.
void bind_slowly() {
  g_runs.fetch_add(1);
  while (g_arrived.load() < kThreads) {
  }
  g_result.store(kFinished);
}

void ask() {
  while (!g_go.load()) {
  }
  g_arrived.fetch_add(1);
  g_once.run(bind_slowly);
  if (g_result.load() == kFinished) g_saw_finished.fetch_add(1);
}

void ask_on_threads() {
  std::vector<test_support::Thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(ask);
  g_go.store(true);
  for (test_support::Thread& thread : threads) thread.join();
}

TEST(RunOnce, RunsOnceAndEveryCallerWaitsForIt) {
  ask_on_threads();
  EXPECT_EQ(g_runs.load(), 1);
  EXPECT_EQ(g_saw_finished.load(), kThreads);
  // Once done, later calls do not run it again.
  g_once.run(bind_slowly);
  EXPECT_EQ(g_runs.load(), 1);
}

}  // namespace
