// The settings of a configurable acquisition as a caller gives them, checked
// before any driver call: the channels expanded, the sample count usable.
// The driver alone judges the terminal configuration, the range and the rate.
#pragma once

#include <string>

#include "drivers/nicaiu.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

struct RunSettings {
  std::string channel_list;  // the physical channels, as the driver takes a list
  int32 channels = 0;
  int32 terminal_config = DAQmx_Val_Cfg_Default;
  float64 min_volts = 0.0;
  float64 max_volts = 0.0;
  float64 rate = 0.0;
  int32 samples_per_channel = 0;
};

// False with the refusal in `record` (kInvalidArgument, kBadChannels).
bool read_settings(const char* channels, int32 terminal_config, float64 min_volts,
                   float64 max_volts, float64 rate, int32 samples_per_channel,
                   RunSettings& settings, ErrorRecord& record);

}  // namespace wavegrab

namespace wavegrab {

// Whether `capacity` values hold every channel's samples; false with
// kCapacity in `record`.
bool holds_every_sample(const RunSettings& settings, int32 capacity, ErrorRecord& record);

}  // namespace wavegrab
