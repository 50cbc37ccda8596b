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
  int32 samples_per_channel = 0;  // 0: a run without end
  // NaN: the run's length and 10 s more (timeout_of); without end, 10 s for
  // each wait for data (wait_for_data).
  float64 timeout_seconds = std::numeric_limits<float64>::quiet_NaN();
  // A run without end's length in the task's time; infinity: until it is ended.
  float64 duration_seconds = std::numeric_limits<float64>::infinity();
  // On an overrun, restart the task and go on rather than end the run.
  bool continue_on_overrun = false;
  // The rows a caller has set, one bit each by its place in the table.
  std::uint32_t given = 0;
};

// The time-out the one-call form runs with (negative: no limit).
float64 timeout_of(const RunSettings& settings);

// Whether the run has no end of its own (samples 0).
bool without_end(const RunSettings& settings);

// The rate the samples are timed with: the one asked for.
float64 rate_used(const RunSettings& settings);

// The samples per channel after which the run ends: the count of a finite
// run, ceil(duration x rate used) of a run without end; 0 for none (also
// for a duration beyond 2^53 samples, which no count here reaches).
std::uint64_t run_length(const RunSettings& settings);

// How long a read of a run without end waits for data before the device
// counts as stalled, in seconds (negative: for ever).
float64 wait_for_data(const RunSettings& settings);

// False with kInvalidArgument when a duration is set on a finite run.
bool duration_fits(const RunSettings& settings, ErrorRecord& record);

// Whether `capacity` values hold every channel's samples; false with
// kCapacity in `record`.
bool holds_every_sample(const RunSettings& settings, int32 capacity, ErrorRecord& record);

}  // namespace wavegrab
