// fork() while other threads of the host are inside Wavegrab and the
// stand-in driver: making handles and closing them, acquiring, reading an
// opened acquisition. Every child makes its own calls at once (a handle, an
// acquisition, the close of the acquisition a parent's thread was reading)
// and exits, the libraries' exit handlers included; none may hang on a lock
// that a thread of the parent held when it forked, nor wait for a call of a
// thread it does not have. A child still running after a wait far beyond
// what its calls take is taken as hung: killed, and the test fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/test_thread.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;

constexpr int kChildren = 200;
constexpr auto kHung = std::chrono::seconds(10);
constexpr int kHungBeforeGivingUp = 3;
constexpr int kLeftOpen = 5000;
constexpr int kHandleThreads = 3;

// Statuses a child exits with: which of its calls failed.
enum ChildStatus { kDone, kNewFailed, kAcquireFailed, kCloseFailed, kReadCloseFailed };

// Only the library's exports, no test framework: the child is a copy of a
// threaded process.
int child_calls(std::intptr_t read_elsewhere) {
  std::intptr_t handle = 0;
  if (WavegrabNew(&handle) != 0) return kNewFailed;
  double data[10];
  std::int32_t samples = 0;
  // A channel no thread of the parent uses.
  if (WavegrabAcquire(handle, "Dev1/ai5", -1, -5, 5, 1000, 10, -1, data, 10, &samples, nullptr,
                      0) != 0) {
    return kAcquireFailed;
  }
  if (WavegrabClose(handle, nullptr, 0) != 0) return kCloseFailed;
  return WavegrabClose(read_elsewhere, nullptr, 0) == 0 ? kDone : kReadCloseFailed;
}

// The child's exit status, or -1 when it was still running after kHung.
int wait_for_child(pid_t child) {
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > kHung) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WavegrabFork, ChildrenCallAtOnceWhileTheParentsThreadsCall) {
  SimulatedAcquisitionDriver driver({{"NISIM_TRACE", nullptr}});
  const std::intptr_t read_elsewhere = opened("Dev1/ai0", 1000, 2000000000);
  // Handles a host left open: each call looks among them.
  std::vector<std::intptr_t> left_open(kLeftOpen);
  for (std::intptr_t& handle : left_open) ASSERT_EQ(WavegrabNew(&handle), 0);
  std::atomic<bool> stop{false};
  std::vector<test_support::Thread> calling;
  calling.reserve(kHandleThreads + 2);
  for (int i = 0; i < kHandleThreads; ++i) {
    calling.emplace_back([&] {
      while (!stop) {
        std::intptr_t handle = 0;
        std::int32_t progress = 0;
        WavegrabNew(&handle);
        WavegrabProgress(handle, &progress);
        WavegrabClose(handle, nullptr, 0);
      }
    });
  }
  calling.emplace_back([&] {
    while (!stop) acquire(0, {"Dev1/ai1", -1, -5, 5, 1000, 100}, 100);
  });
  calling.emplace_back([&] {
    while (!stop) read_piece(read_elsewhere, -1, 100);
  });

  std::vector<int> statuses;
  int hung = 0;
  for (int i = 0; i < kChildren && hung < kHungBeforeGivingUp; ++i) {
    const pid_t child = fork();
    if (child == 0) std::exit(child_calls(read_elsewhere));
    ASSERT_GT(child, 0);
    statuses.push_back(wait_for_child(child));
    hung += statuses.back() == -1;
  }
  stop = true;
  for (test_support::Thread& thread : calling) thread.join();

  EXPECT_EQ(hung, 0);
  EXPECT_EQ(statuses, std::vector<int>(statuses.size(), kDone));
  EXPECT_EQ(statuses.size(), static_cast<std::size_t>(kChildren));
  EXPECT_EQ(WavegrabClose(read_elsewhere, nullptr, 0), 0);
  for (const std::intptr_t handle : left_open) EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

}  // namespace
