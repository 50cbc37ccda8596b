// The settings WavegrabAcquire and WavegrabOpen take by position, put into
// an acquisition's settings by the table's rows. They refuse what they
// always refused, as they always did: the channel expression missing or not
// parsed, a sample count below 1, (WavegrabAcquire) a time-out that is not a
// number. Every other value reaches the driver as given, also one that a
// row refuses to a caller's set (a rate of 0, a terminal configuration the
// header does not name): the driver judges it, as it always has.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

struct PositionalSettings {
  const char* channels;
  int32 terminal_config;
  float64 min_volts;
  float64 max_volts;
  float64 rate;
  int32 samples_per_channel;
};

// False with the refusal in `record` (kInvalidArgument, kBadChannels), the
// settings untouched.
bool put_positional(const PositionalSettings& given, RunSettings& settings, ErrorRecord& record);

// False with kInvalidArgument for NaN, which a row takes for the automatic
// time-out.
bool put_positional_timeout(float64 timeout_seconds, RunSettings& settings, ErrorRecord& record);

}  // namespace wavegrab
