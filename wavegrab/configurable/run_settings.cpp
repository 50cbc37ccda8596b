#include "wavegrab/configurable/run_settings.h"

#include <cmath>
#include <string>

#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

// Beyond the run's length, the time the driver may take to start it; and
// a run without end's wait for data.
constexpr float64 kTimeOutMargin = 10.0;
// Counts beyond it are not exact in the doubles the settings report.
constexpr double kExactCounts = 9007199254740992.0;  // 2^53

}  // namespace

float64 timeout_of(const RunSettings& settings) {
  if (!std::isnan(settings.timeout_seconds)) return settings.timeout_seconds;
  return settings.samples_per_channel / settings.rate + kTimeOutMargin;
}

bool without_end(const RunSettings& settings) { return settings.samples_per_channel == 0; }

float64 rate_used(const RunSettings& settings) { return settings.rate; }

std::uint64_t run_length(const RunSettings& settings) {
  if (!without_end(settings)) return static_cast<std::uint64_t>(settings.samples_per_channel);
  const double samples = std::ceil(settings.duration_seconds * rate_used(settings));
  if (!(samples < kExactCounts)) return 0;
  return samples < 1.0 ? 1 : static_cast<std::uint64_t>(samples);
}

float64 wait_for_data(const RunSettings& settings) {
  return std::isnan(settings.timeout_seconds) ? kTimeOutMargin : settings.timeout_seconds;
}

bool duration_fits(const RunSettings& settings, ErrorRecord& record) {
  if (without_end(settings) || std::isinf(settings.duration_seconds)) return true;
  fill(record, kInvalidArgument, "Wavegrab",
       "duration is for a run without end: samples 0 (a finite run has its samples)");
  return false;
}

bool holds_every_sample(const RunSettings& settings, int32 capacity, ErrorRecord& record) {
  const long long needed = static_cast<long long>(settings.channels) * settings.samples_per_channel;
  if (capacity >= needed) return true;
  const std::string description = "the array holds " + std::to_string(capacity) + " values; " +
                                  std::to_string(settings.channels) + " channels of " +
                                  std::to_string(settings.samples_per_channel) + " samples need " +
                                  std::to_string(needed);
  fill(record, kCapacity, "Wavegrab", description.c_str());
  return false;
}

}  // namespace wavegrab
