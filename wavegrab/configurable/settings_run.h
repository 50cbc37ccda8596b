// The two forms run by an acquisition's settings, for the table's exports
// and the positional ones alike: the checks that need no driver, the driver
// bound, the run or the open.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/configurable/tracked_acquisition.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

// The held acquisition, if it has not run yet; else null with the refusal
// (the hold's, or kBusy for a second run).
TrackedAcquisition* new_run_on(const HeldAcquisition& held, ErrorRecord& record);

// Whether `data` takes every sample of the settings: false with
// kInvalidArgument (NULL) or kCapacity in `record`.
bool takes_every_sample(const RunSettings& settings, const float64* data, int32 capacity,
                        ErrorRecord& record);

// The one-call form. Refused before the driver is bound for the first
// required setting not set, settings that do not go together, a run
// without end or an array that does not take every sample;
// the acquisition has then not run. `tracked` is the handle's acquisition
// (its settings `settings`), null for none; `watch` its watch or the call's
// own.
void run_by_settings(const RunSettings& settings, float64* data, int32 capacity,
                     AcquisitionWatch& watch, TrackedAcquisition* tracked, int32& samples,
                     ErrorRecord& record);

// The piece form's open on a new acquisition by its settings, the driver
// bound first (and a run without end's functions); the caller ends a failed
// run (end_refused_open).
void open_by_settings(TrackedAcquisition& acquisition, ErrorRecord& record);

}  // namespace wavegrab
