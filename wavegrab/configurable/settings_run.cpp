/*
 * Runs or opens an acquisition by its settings. run_by_settings makes the checks, binds the
 * driver, marks the acquisition as used and does the whole run in one call, while open_by_settings
 * binds the driver and opens the run for reading in pieces. The first step to fail fills the
 * record and the later ones are skipped.
 */
#include "wavegrab/configurable/settings_run.h"

#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/one_call_acquisition.h"
#include "wavegrab/configurable/piece_form.h"
#include "wavegrab/configurable/setting_values.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

namespace {

// No array holds a run without end: it is read piece by piece.
bool has_an_end(const RunSettings& settings, ErrorRecord& record) {
  if (!without_end(settings)) return true;
  record = own_record(kInvalidArgument,
                      "samples 0 is a run without end, read piece by piece: WavegrabStart, then "
                      "WavegrabRead");
  return false;
}

}  // namespace

TrackedAcquisition* new_run_on(const HeldAcquisition& held, ErrorRecord& record) {
  TrackedAcquisition* acquisition = held.get();
  if (acquisition == nullptr) {
    record = refusal_of_hold(held.status());
  } else if (acquisition->stage != TrackedAcquisition::Stage::kNew) {
    record = refusal_of_another_run();
    acquisition = nullptr;
  }
  return acquisition;
}

bool takes_every_sample(const RunSettings& settings, const float64* data, int32 capacity,
                        ErrorRecord& record) {
  if (data == nullptr) {
    record = own_record(kInvalidArgument, "no array for the samples (NULL)");
    return false;
  }
  return holds_every_sample(settings, capacity, record);
}

void run_by_settings(const RunSettings& settings, float64* data, int32 capacity,
                     AcquisitionWatch& watch, TrackedAcquisition* tracked, int32& samples,
                     ErrorRecord& record) {
  // The order matters: a run without end is refused before the array is looked at, so
  // holds_every_sample is asked only about finite runs.
  if (!ready_to_start(settings, record) || !has_an_end(settings, record) ||
      !takes_every_sample(settings, data, capacity, record)) {
    return;
  }
  RunApi api;
  if (!bind_run_api(api, record)) return;
  // Set only once the driver is bound, so a failed binding leaves the acquisition new and it can
  // be tried again. From here on, settable and new_run_on refuse it.
  if (tracked != nullptr) tracked->stage = TrackedAcquisition::Stage::kOneCall;
  StepChain chain(api.daqmx->get_extended_error_info);
  // Without a handle there is no acquisition to keep the record of the task's close, so it goes
  // into this local one and is dropped.
  ErrorRecord untracked_close;
  samples = acquire_in_one_call(api, settings, timeout_of(settings), data, watch, chain,
                                tracked != nullptr ? tracked->task_closed : untracked_close);
  record = chain.record();
}

void open_by_settings(TrackedAcquisition& acquisition, ErrorRecord& record) {
  RunApi api;
  if (!bind_run_api(api, record)) return;
  // Bound only when needed, so a finite run does not fail over functions it never calls.
  if (without_end(acquisition.settings) && !bind_continuous_functions(api, record)) return;
  record = open_pieces(acquisition, api);
}

}  // namespace wavegrab
