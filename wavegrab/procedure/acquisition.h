// The acquisition procedure: one finite, hardware-timed acquisition on
// Dev1/ai0 (±5 V). Create the task and channel, configure the timing, read
// every sample (the read starts the task), clear the task, and report an
// error record that ends holding an error. The samples go back with the
// record the chain ended with, which the export keeps for its caller to ask
// about.
#pragma once

#include "wavegrab/procedure/driver_binding.h"
#include "wavegrab/procedure/error_report.h"
#include "wavegrab/procedure/waveform.h"

namespace wavegrab {

struct Acquisition {
  Waveform waveform;
  ErrorRecord record;  // as the chain ended: empty, a warning or the first error
};

Acquisition acquire(const DaqmxApi& daqmx, float64 rate, int32 samples_per_channel,
                    ErrorReport& report, SampleAllocator allocate = allocate_values);

}  // namespace wavegrab
