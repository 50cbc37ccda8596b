// The platform's lock and run-once from the first call: used by an object's
// initialiser that runs before their own definitions in this file are
// reached (a constructor of theirs would then undo what it did), and, for
// the lock, by threads that take it, wait under it and wake each other.
#include <gtest/gtest.h>

#include <atomic>
#include <type_traits>
#include <vector>

#include "shared/platform/first_call_lock.h"
#include "shared/platform/run_once.h"
#include "tests/support/test_thread.h"

namespace {

// Compiles only for a type a namespace-scope object of which is constant-initialised.
template <class T>
constexpr bool constant_initialised() {
  const T probe{};
  static_cast<void>(probe);
  return true;
}
static_assert(constant_initialised<kit::FirstCallLock>() && constant_initialised<kit::RunOnce>());
static_assert(std::is_trivially_destructible_v<kit::FirstCallLock>,
              "never destroyed: usable by the last exit handler");

extern kit::RunOnce g_early_once;
extern kit::FirstCallLock g_early_lock;
int g_early_runs = 0;
int g_counted_at_load = 0;  // under g_early_lock

void count_early_run() { ++g_early_runs; }

struct UsedAtLoad {
  UsedAtLoad() {
    g_early_once.run(count_early_run);
    g_early_lock.lock();
    ++g_counted_at_load;
    g_early_lock.unlock();
  }
};
const UsedAtLoad g_used_at_load;
kit::RunOnce g_early_once;
kit::FirstCallLock g_early_lock;

TEST(FirstCall, UsedBeforeTheirDefinitionsTheyKeepWhatWasDone) {
  g_early_once.run(count_early_run);
  EXPECT_EQ(g_early_runs, 1);
  g_early_lock.lock();
  EXPECT_EQ(g_counted_at_load, 1);
  g_early_lock.unlock();
}

kit::FirstCallLock g_lock;

TEST(FirstCallLock, CountsOfThreadsUnderItAddUp) {
  constexpr int kThreads = 4;
  constexpr int kEach = 20000;
  int count = 0;  // under g_lock
  std::vector<test_support::Thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&count] {
      for (int n = 0; n < kEach; ++n) {
        g_lock.lock();
        ++count;
        g_lock.unlock();
      }
    });
  }
  for (test_support::Thread& thread : threads) thread.join();
  EXPECT_EQ(count, kThreads * kEach);
}

TEST(FirstCallLock, AWakeReachesEveryWaiter) {
  constexpr int kWaiters = 3;
  bool go = false;  // under g_lock
  std::atomic<int> waiting{0};
  std::atomic<int> woken{0};
  std::vector<test_support::Thread> threads;
  for (int i = 0; i < kWaiters; ++i) {
    threads.emplace_back([&] {
      g_lock.lock();
      waiting.fetch_add(1);
      while (!go) g_lock.wait(-1.0);
      g_lock.unlock();
      woken.fetch_add(1);
    });
  }
  while (waiting.load() < kWaiters) {
  }
  g_lock.lock();
  go = true;
  g_lock.wake_all();
  g_lock.unlock();
  for (test_support::Thread& thread : threads) thread.join();
  EXPECT_EQ(woken.load(), kWaiters);
}

}  // namespace
