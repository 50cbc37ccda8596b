// The settings of a configurable acquisition as the driver calls take them:
// the channels expanded, the values of the settings table's rows
// (settings_table.h) and which of them a caller has set.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "drivers/nicaiu.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

struct RunSettings {
  std::string channel_expression;  // as the caller gave it
  std::string channel_list;        // the physical channels, as the driver takes a list
  int32 channels = 0;
  int32 terminal_config = DAQmx_Val_Cfg_Default;
  float64 min_volts = -10.0;
  float64 max_volts = 10.0;
  float64 rate = 0.0;
  int32 samples_per_channel = 0;
  // NaN: the run's length and 10 s more (timeout_of).
  float64 timeout_seconds = std::numeric_limits<float64>::quiet_NaN();
  // The rows a caller has set, one bit each by its place in the table.
  std::uint32_t given = 0;
};

// The time-out the one-call form runs with (negative: no limit).
float64 timeout_of(const RunSettings& settings);

// Whether `capacity` values hold every channel's samples; false with
// kCapacity in `record`.
bool holds_every_sample(const RunSettings& settings, int32 capacity, ErrorRecord& record);

}  // namespace wavegrab
