// The one-call form of a configurable acquisition: the task opened, read in
// pieces into the caller's array grouped by channel (channel c's sample i
// at data[c * samplesPerChannel + i], also when it ends early), stopped and
// cleared, with every step's status in the chain. The task is the call's
// own: a close that waits for the call learns from it how the stop and
// clear went.
#pragma once

#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

// The samples per channel in place. `data` holds every channel's samples
// (holds_every_sample); `timeout_seconds` bounds the reads from the start
// on (negative: no limit). A cancel before the start ends it before any
// driver call. `closed` gets what the task's stop and clear alone ended
// with; nothing when no task was made.
int32 acquire_in_one_call(const RunApi& api, const RunSettings& settings, double timeout_seconds,
                          float64* data, AcquisitionWatch& watch, StepChain& chain,
                          ErrorRecord& closed);

}  // namespace wavegrab
