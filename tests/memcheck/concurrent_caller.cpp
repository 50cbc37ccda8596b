// A program that calls Wavegrab's VoltBurst from several threads at once,
// each thread into an array of its own with guard values past its `len`.
// The driver lets one task at a time use Dev1/ai0, so each call either hands
// back all its samples or, refused, leaves its array as it was. Prints how
// many calls were refused; exits with 1 when any array holds anything else.
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "standins/nicaiu/simulated_waveform.h"
#include "wavegrab.h"

namespace {

constexpr int kThreads = 4;
constexpr double kRate = 1000.0;
constexpr int kCount = 64;
constexpr int kLen = kCount / 2;
constexpr int kSlack = 4;
constexpr double kGuard = -1234.5;

// Whether elements [0, filled) hold the samples and the rest the guard.
bool holds(const std::vector<double>& array, int filled) {
  for (std::size_t k = 0; k < array.size(); ++k) {
    const double expected =
        static_cast<int>(k) < filled ? nisim::simulated_sample(0, k, kRate, -5.0, 5.0) : kGuard;
    if (array[k] != expected) return false;
  }
  return true;
}

}  // namespace

int main() {
  std::vector<std::vector<double>> arrays(kThreads, std::vector<double>(kLen + kSlack, kGuard));
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (auto& array : arrays) {
    threads.emplace_back([&waiting, &array] {
      // All start together, so the acquisitions overlap where they can.
      --waiting;
      while (waiting.load() > 0) std::this_thread::yield();
      VoltBurst(kRate, kCount, array.data(), kLen);
    });
  }
  for (auto& thread : threads) thread.join();

  int refused = 0;
  int wrong = 0;
  for (std::size_t t = 0; t < arrays.size(); ++t) {
    if (holds(arrays[t], kLen)) continue;
    if (holds(arrays[t], 0)) {
      ++refused;
    } else {
      ++wrong;
      std::printf("thread %zu: neither its samples nor untouched\n", t);
    }
  }
  std::printf("refused %d of %d\n", refused, kThreads);
  return wrong == 0 ? 0 : 1;
}
