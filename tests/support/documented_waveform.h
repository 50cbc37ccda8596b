// The NI-DAQmx stand-in's samples as standins/README.md ("Samples") writes
// them down, and a continuous task's buffer and virtual-time piece
// ("Continuous tasks"), computed here from that text and not from the
// stand-in's code, so that a test checks the stand-in and the kit against
// the documentation rather than against themselves.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace test_support {

// The input ranges a simulated device offers, narrowest first.
inline constexpr double kDocumentedRanges[] = {0.2, 1.0, 5.0, 10.0};

// The range a channel with these limits gets: the narrowest that holds both
// (0 when none does: the stand-in refuses the channel).
inline double documented_range(double min_volts, double max_volts) {
  for (const double range : kDocumentedRanges) {
    if (-range <= min_volts && max_volts <= range) return range;
  }
  return 0.0;
}

// Sample k of channel aiC in a task at `rate`, on a channel of range ±range.
inline double documented_sample(int channel, std::uint64_t k, double rate, double range) {
  const double x = (static_cast<double>(k) / rate) * 10.0;
  const double p = x - std::floor(x);
  const double q = 2.0 * p;
  const double s = q < 1.0 ? 4.0 * q * (1.0 - q) : -4.0 * (q - 1.0) * (2.0 - q);
  // splitmix64 of (C << 32) | k, with wrapping 64-bit arithmetic.
  std::uint64_t z = ((static_cast<std::uint64_t>(channel) << 32) | k) + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  const double noise = (static_cast<double>(z >> 11) * std::ldexp(1.0, -53) - 0.5) * 0.002;
  const double v = (1.0 + 0.5 * channel) * s + noise;
  return v < -range ? -range : v > range ? range : v;
}

// A continuous task's buffer per channel without DAQmxCfgInputBuffer: 1,000
// samples up to 100 S/s, 10,000 up to 10,000 S/s, 100,000 up to 1,000,000
// S/s, 1,000,000 above, or the timing call's count when that is larger.
inline std::uint64_t documented_buffer(double rate, std::uint64_t samples_per_channel) {
  const std::uint64_t by_rate = rate <= 100.0       ? 1000
                                : rate <= 10000.0   ? 10000
                                : rate <= 1000000.0 ? 100000
                                                    : 1000000;
  return std::max(by_rate, samples_per_channel);
}

// The samples per channel a read of all available samples lets the clock
// count first in virtual time: 0.1 s of samples, and at least one.
inline std::uint64_t documented_piece(double rate) {
  const double piece = std::floor(rate / 10.0);
  return piece >= 1.0 ? static_cast<std::uint64_t>(piece) : 1;
}

}  // namespace test_support
