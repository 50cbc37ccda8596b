// The acquisition procedure: one finite, hardware-timed acquisition on
// Dev1/ai0 (±5 V). Create the task and channel, configure the timing, read
// every sample (the read starts the task), clear the task, and report an
// error record that ends holding an error. The caller is never told of a
// failure; it sees only the samples handed back.
#pragma once

#include "driver_binding.h"
#include "error_report.h"
#include "sample_memory.h"
#include "waveform.h"

namespace wavegrab {

Waveform acquire(const DaqmxApi& daqmx, float64 rate, int32 samples_per_channel,
                 ErrorReport& report, SampleAllocator allocate = console::allocate_samples);

}  // namespace wavegrab
