#include "wavegrab/configurable/run_settings.h"

#include <string>

#include "wavegrab.h"
#include "wavegrab/configurable/channel_expression.h"
#include "wavegrab/procedure/kit_codes.h"

// A caller's terminal configuration reaches the driver as given, so the
// header's names are the driver's values.
static_assert(WAVEGRAB_TERMINAL_DEFAULT == DAQmx_Val_Cfg_Default);
static_assert(WAVEGRAB_TERMINAL_RSE == DAQmx_Val_RSE);
static_assert(WAVEGRAB_TERMINAL_NRSE == DAQmx_Val_NRSE);
static_assert(WAVEGRAB_TERMINAL_DIFF == DAQmx_Val_Diff);
static_assert(WAVEGRAB_TERMINAL_PSEUDODIFF == DAQmx_Val_PseudoDiff);

namespace wavegrab {

bool read_settings(const char* channels, int32 terminal_config, float64 min_volts,
                   float64 max_volts, float64 rate, int32 samples_per_channel,
                   RunSettings& settings, ErrorRecord& record) {
  if (channels == nullptr) {
    fill(record, kInvalidArgument, "Wavegrab", "no channel expression (NULL)");
    return false;
  }
  if (samples_per_channel < 1) {
    const std::string description =
        "samplesPerChannel " + std::to_string(samples_per_channel) + " is below 1";
    fill(record, kInvalidArgument, "Wavegrab", description.c_str());
    return false;
  }
  const ChannelExpansion expansion = expand_channels(channels);
  if (!expansion.parsed) {
    fill(record, kBadChannels, "Wavegrab", ("channel expression: " + expansion.problem).c_str());
    return false;
  }
  settings.channel_list = join_channels(expansion.names);
  settings.channels = static_cast<int32>(expansion.names.size());
  settings.terminal_config = terminal_config;
  settings.min_volts = min_volts;
  settings.max_volts = max_volts;
  settings.rate = rate;
  settings.samples_per_channel = samples_per_channel;
  return true;
}

}  // namespace wavegrab

namespace wavegrab {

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
