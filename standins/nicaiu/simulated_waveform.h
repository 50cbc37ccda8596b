// The simulated devices' waveform: sample k of channel aiC in a task at rate r,
// clipped to the channel's input range. Basic double arithmetic only, in a
// fixed order, so every platform computes the same bits (the build disables
// fused multiply-add and uses SSE2 on 32-bit Windows). Tests include this
// header to compute the values the driver must deliver.
#pragma once

#include <cmath>
#include <cstdint>

namespace nisim {

// SplitMix64's output function applied to x + golden gamma (one step of the
// generator seeded with x).
inline std::uint64_t splitmix64(std::uint64_t x) {
  std::uint64_t z = x + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// A triangle-like parabolic wave of 10 Hz in acquisition time, amplitude
// 1 + 0.5 * channel volts, plus at most +-1 mV of deterministic noise.
inline double simulated_sample(int channel, std::uint64_t k, double rate, double range_min,
                               double range_max) {
  const double x = (static_cast<double>(k) / rate) * 10.0;
  const double p = x - std::floor(x);
  const double q = 2.0 * p;
  const double s = q < 1.0 ? 4.0 * q * (1.0 - q) : -4.0 * (q - 1.0) * (2.0 - q);
  const std::uint64_t h = splitmix64((static_cast<std::uint64_t>(channel) << 32) | k);
  const double noise = (static_cast<double>(h >> 11) * 0x1p-53 - 0.5) * 0.002;
  const double v = (1.0 + 0.5 * static_cast<double>(channel)) * s + noise;
  if (v < range_min) return range_min;
  if (v > range_max) return range_max;
  return v;
}

}  // namespace nisim
