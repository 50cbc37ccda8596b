// Cancel latency: how long WavegrabAcquire takes to return after
// WavegrabCancel, on the stand-in in real time, cancelled at spread-out
// moments of long runs. Prints the median and the longest for each rate;
// exits with 1 when the longest exceeds 0.2 s or one sample period,
// whichever is longer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "wavegrab.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCancels = 15;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One run of 60 s of samples, cancelled `after` seconds in: the latency.
double latency(double rate, double after) {
  const auto samples = static_cast<std::int32_t>(rate * 60);
  std::vector<double> data(static_cast<std::size_t>(samples));
  std::intptr_t handle = 0;
  if (WavegrabNew(&handle) != 0) std::exit(1);
  Clock::time_point returned;
  std::int32_t status = 0;
  std::thread acquiring([&] {
    status = WavegrabAcquire(handle, "Dev1/ai0", -1, -5.0, 5.0, rate, samples, -1.0, data.data(),
                             samples, nullptr, nullptr, 0);
    returned = Clock::now();
  });
  std::this_thread::sleep_for(std::chrono::duration<double>(after));
  const Clock::time_point cancelled = Clock::now();
  WavegrabCancel(handle);
  acquiring.join();
  WavegrabClose(handle, nullptr, 0);
  if (status != WAVEGRAB_E_CANCELLED) {
    std::fprintf(stderr, "run at %g per second ended with %ld, not cancelled\n", rate,
                 static_cast<long>(status));
    std::exit(1);
  }
  return seconds(returned - cancelled);
}

}  // namespace

int main() {
  unsetenv("NISIM_VIRTUAL_TIME");
  bool met = true;
  for (const double rate : {1000.0, 100.0, 2.0}) {
    std::vector<double> latencies;
    for (int i = 0; i < kCancels; ++i) latencies.push_back(latency(rate, 0.05 + 0.037 * i));
    std::sort(latencies.begin(), latencies.end());
    const double bound = std::max(0.2, 1.0 / rate);
    std::printf("rate %g: cancel latency median %.3f s, longest %.3f s (bound %.3f s)\n", rate,
                latencies[latencies.size() / 2], latencies.back(), bound);
    met = met && latencies.back() <= bound;
  }
  return met ? 0 : 1;
}
