// Times WavegrabAcquire, which reads in pieces of 0.1 s of samples and
// watches for a cancel between them, against the driver called directly
// with one read of all samples: 10^7 samples of one channel on the
// stand-in in virtual time, into the same caller's array, at the stand-in's
// largest rate (10^7 samples are a 40 s run) and at a modest one, where 10^4
// pieces show the driver's own cost per read. Prints the best of five
// interleaved rounds and their ratio; exits with 1 when the one-call form
// takes more than 1.1 times the direct driver at the largest rate.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "drivers/nicaiu.h"
#include "wavegrab.h"

namespace {

constexpr std::int32_t kSamples = 10000000;
constexpr int kRounds = 5;
constexpr double kTarget = 1.1;
constexpr double kLargestRate = 250000.0;  // the stand-in's default NISIM_RATE_MAX

using Run = std::function<bool(double rate, std::vector<double>& data)>;

// The driver as a caller would use it without the kit: create, channel,
// timing, start, one read of every sample, stop, clear.
bool direct(double rate, std::vector<double>& data) {
  TaskHandle task = nullptr;
  std::int32_t read = 0;
  const bool ok = DAQmxCreateTask("", &task) == 0 &&
                  DAQmxCreateAIVoltageChan(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -5.0, 5.0,
                                           DAQmx_Val_Volts, nullptr) == 0 &&
                  DAQmxCfgSampClkTiming(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps,
                                        kSamples) == 0 &&
                  DAQmxStartTask(task) == 0 &&
                  DAQmxReadAnalogF64(task, kSamples, -1.0, DAQmx_Val_GroupByChannel, data.data(),
                                     kSamples, &read, nullptr) == 0 &&
                  read == kSamples;
  DAQmxStopTask(task);
  DAQmxClearTask(task);
  return ok;
}

bool one_call(double rate, std::vector<double>& data) {
  std::int32_t read = 0;
  return WavegrabAcquire(0, "Dev1/ai0", -1, -5.0, 5.0, rate, kSamples, -1.0, data.data(), kSamples,
                         &read, nullptr, 0) == 0 &&
         read == kSamples;
}

double seconds_for(const Run& run, double rate, std::vector<double>& data) {
  const auto start = std::chrono::steady_clock::now();
  if (!run(rate, data)) {
    std::fprintf(stderr, "an acquisition failed\n");
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  setenv("NISIM_VIRTUAL_TIME", "1", 1);
  std::vector<double> data(kSamples);
  bool met = false;
  for (const double rate : {kLargestRate, 10000.0}) {
    double best_direct = 1e9;
    double best_one_call = 1e9;
    for (int round = 0; round < kRounds; ++round) {
      best_direct = std::min(best_direct, seconds_for(direct, rate, data));
      best_one_call = std::min(best_one_call, seconds_for(one_call, rate, data));
    }
    const double ratio = best_one_call / best_direct;
    std::printf("rate %.0f: driver directly %.3f s, WavegrabAcquire %.3f s (%ld pieces): %.3fx\n",
                rate, best_direct, best_one_call,
                static_cast<long>(kSamples / std::max(1.0, rate / 10)), ratio);
    if (rate == kLargestRate) met = ratio <= kTarget;
  }
  return met ? 0 : 1;
}
