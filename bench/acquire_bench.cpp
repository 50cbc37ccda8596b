// Times Wavegrab's two ways of acquiring 10^7 samples of one channel on the
// stand-in in virtual time against the driver called directly (create,
// channel, timing, start, one read of all samples, stop, clear):
// WavegrabAcquire, which reads in pieces of 0.1 s of samples and watches for
// a cancel between them, and VoltBurst, which reads into an array of its own
// for every call and copies the values out. Every call, the direct one too,
// writes into a fresh array of the caller's, as a caller that keeps no
// memory between acquisitions does. Rates: the stand-in's default largest
// (10^7 samples are a 40 s run, 400 pieces) and a modest one, where 10^4
// pieces show the driver's own cost per read, for WavegrabAcquire; for
// VoltBurst, whose read waits at most 10 s, a rate the bench allows the
// stand-in. Prints the median of interleaved rounds and the ratios; exits
// with 1 when WavegrabAcquire takes more than 1.1 times the direct driver at
// the largest default rate or VoltBurst more than 1.2 times.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "drivers/nicaiu.h"
#include "wavegrab.h"

namespace {

constexpr std::int32_t kSamples = 10000000;
constexpr int kRounds = 7;
constexpr double kLargestRate = 250000.0;  // the stand-in's default NISIM_RATE_MAX
// VoltBurst's 10 s read takes 10^7 samples at this rate in 5 s.
constexpr double kVoltBurstRate = 2000000.0;
constexpr char kVoltBurstRateMax[] = "2000000";

using Run = std::function<bool(double rate, double* data)>;

// The driver as a caller would use it without the kit: create, channel,
// timing, start, one read of every sample, stop, clear.
bool direct(double rate, double* data) {
  TaskHandle task = nullptr;
  std::int32_t read = 0;
  const bool ok = DAQmxCreateTask("", &task) == 0 &&
                  DAQmxCreateAIVoltageChan(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -5.0, 5.0,
                                           DAQmx_Val_Volts, nullptr) == 0 &&
                  DAQmxCfgSampClkTiming(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps,
                                        kSamples) == 0 &&
                  DAQmxStartTask(task) == 0 &&
                  DAQmxReadAnalogF64(task, kSamples, -1.0, DAQmx_Val_GroupByChannel, data, kSamples,
                                     &read, nullptr) == 0 &&
                  read == kSamples;
  DAQmxStopTask(task);
  DAQmxClearTask(task);
  return ok;
}

bool one_call(double rate, double* data) {
  std::int32_t read = 0;
  return WavegrabAcquire(0, "Dev1/ai0", -1, -5.0, 5.0, rate, kSamples, -1.0, data, kSamples, &read,
                         nullptr, 0) == 0 &&
         read == kSamples;
}

bool volt_burst(double rate, double* data) {
  VoltBurst(rate, kSamples, data, kSamples);
  return VoltBurstResult(nullptr, 0) == 0;
}

// The seconds of one call into a fresh array, the array's making and
// freeing included.
double seconds_for(const Run& run, double rate) {
  const auto start = std::chrono::steady_clock::now();
  const std::unique_ptr<double[]> data(new double[kSamples]);
  if (!run(rate, data.get())) {
    std::fprintf(stderr, "an acquisition failed\n");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

struct Comparison {
  const char* name;
  Run run;
  double rate;
  double target;  // at most this many times the direct driver's time; 0: none
};

}  // namespace

int main() {
  setenv("NISIM_VIRTUAL_TIME", "1", 1);
  setenv("NISIM_RATE_MAX", kVoltBurstRateMax, 1);
  const Comparison comparisons[] = {
      {"WavegrabAcquire", one_call, kLargestRate, 1.1},
      {"WavegrabAcquire", one_call, 10000.0, 0},
      {"VoltBurst", volt_burst, kVoltBurstRate, 1.2},
  };
  bool met = true;
  std::printf("%d samples of one channel, each call into a fresh array, median of %d rounds\n",
              kSamples, kRounds);
  for (const Comparison& c : comparisons) {
    // Rounds interleave the two, so that a busy moment on the machine
    // counts against both alike.
    std::vector<double> driver, kit;
    for (int round = 0; round < kRounds; ++round) {
      driver.push_back(seconds_for(direct, c.rate));
      kit.push_back(seconds_for(c.run, c.rate));
    }
    const double ratio = median(kit) / median(driver);
    std::printf("rate %7.0f: driver directly %.3f s, %-15s %.3f s: %.3fx", c.rate, median(driver),
                c.name, median(kit), ratio);
    if (c.target > 0) {
      std::printf(" (target %.1fx)", c.target);
      met = met && ratio <= c.target;
    }
    std::printf("\n");
  }
  std::printf("targets: %s\n", met ? "met" : "missed");
  return met ? 0 : 1;
}
