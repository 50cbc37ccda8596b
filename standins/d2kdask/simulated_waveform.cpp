/*
 * Computes each reading from the channel and index alone, with no stored state, so any reading can
 * be asked for in any order.
 */
#include "standins/d2kdask/simulated_waveform.h"

#include <cmath>

namespace d2ksim {

namespace {

constexpr std::uint64_t kReadingsPerPeriod = 256;
// Channels start a quarter of a period (64 readings) apart every 16 channels.
constexpr std::uint64_t kPhaseStepPerChannel = 4;
constexpr double kFullScale = 10.0;
constexpr double kCodeSpan = 4095.0;

}  // namespace

double simulated_reading(unsigned channel, std::uint64_t reading_index) {
  const std::uint64_t step = (reading_index + kPhaseStepPerChannel * channel) % kReadingsPerPeriod;
  const double phase = static_cast<double>(step) / static_cast<double>(kReadingsPerPeriod);
  const double triangle = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  // The amplitude falls from 9 V on channel 0 to 1.125 V on channel 63, so channels can be told
  // apart.
  const double amplitude = 9.0 - static_cast<double>(channel) / 8.0;
  const double volts = amplitude * triangle;
  // Adding 0.5 before floor rounds to the nearest code: channel 0, reading 0 is -9 V, 204.75
  // codes, so code 205, returned as about -8.9988 V.
  const double code = std::floor((volts + kFullScale) / (2.0 * kFullScale) * kCodeSpan + 0.5);
  return code * (2.0 * kFullScale) / kCodeSpan - kFullScale;
}

}  // namespace d2ksim
