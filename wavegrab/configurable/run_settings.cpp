#include "wavegrab/configurable/run_settings.h"

#include <cmath>
#include <string>

#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

// Beyond the run's length, the time the driver may take to start it.
constexpr float64 kTimeOutMargin = 10.0;

}  // namespace

float64 timeout_of(const RunSettings& settings) {
  if (!std::isnan(settings.timeout_seconds)) return settings.timeout_seconds;
  return settings.samples_per_channel / settings.rate + kTimeOutMargin;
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
