// The configurable acquisition's exports: a handle, the one-call form, the
// piece form, progress, cancel and close. Quiet: every result goes back
// through the call itself, never to standard error, a box or the thread's
// result that VoltBurstResult reports.
#include <cmath>
#include <cstdint>
#include <utility>

#include "wavegrab.h"
#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/piece_form.h"
#include "wavegrab/configurable/positional_settings.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/configurable/settings_run.h"
#include "wavegrab/procedure/kit_codes.h"

namespace {

using wavegrab::ErrorRecord;
using wavegrab::own_record;
using wavegrab::TrackedAcquisition;

// WavegrabAcquire's arguments: what a run checked them for and how, before
// they became the handle's settings, is the positional exports' own
// (positional_settings.h); the run is the table's.
struct OneCallArguments {
  wavegrab::PositionalSettings settings;
  double timeout_seconds;
  double* data;
  std::int32_t capacity;
};

// Checks before it runs: the settings, then the room in data, then the time-out. The first check
// to fail ends the call before run_by_settings is reached, with samples untouched.
void acquire(const OneCallArguments& a, wavegrab::AcquisitionWatch& watch,
             TrackedAcquisition* tracked, std::int32_t& samples, ErrorRecord& record) {
  wavegrab::RunSettings settings;
  if (!wavegrab::put_positional(a.settings, settings, record) ||
      !wavegrab::takes_every_sample(settings, a.data, a.capacity, record) ||
      !wavegrab::put_positional_timeout(a.timeout_seconds, settings, record)) {
    return;
  }
  // Without a handle the local settings serve, as they outlive the run.
  if (tracked == nullptr) {
    wavegrab::run_by_settings(settings, a.data, a.capacity, watch, nullptr, samples, record);
    return;
  }
  // The run reads the settings from the handle, where they stay after the call; the local ones are
  // moved from and must not be used below.
  tracked->settings = std::move(settings);
  wavegrab::run_by_settings(tracked->settings, a.data, a.capacity, watch, tracked, samples, record);
}

}  // namespace

extern "C" {

int32_t WAVEGRAB_CDECL WavegrabNew(intptr_t* acquisition) {
  // A null is refused before the store below, which sets 0: the value WavegrabAcquire takes as no
  // handle.
  if (acquisition == nullptr) return wavegrab::kInvalidArgument;
  *acquisition = 0;
  return wavegrab::track_new_acquisition(*acquisition);
}

int32_t WAVEGRAB_CDECL WavegrabAcquire(intptr_t acquisition, const char* channels,
                                       int32_t terminalConfig, double minVolts, double maxVolts,
                                       double rate, int32_t samplesPerChannel,
                                       double timeoutSeconds, double* data, int32_t capacity,
                                       int32_t* samplesPerChannelRead, char* errorText,
                                       int32_t errorTextSize) {
  const OneCallArguments arguments{
      {channels, terminalConfig, minVolts, maxVolts, rate, samplesPerChannel},
      timeoutSeconds,
      data,
      capacity};
  // Starts at 0 outside the lambda, so that a call refused before its run still reports 0 samples.
  std::int32_t samples = 0;
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    if (acquisition == 0) {
      // Nobody else can name it: a watch of its own.
      wavegrab::AcquisitionWatch unwatched;
      acquire(arguments, unwatched, nullptr, samples, r);
      return;
    }
    // Its scope spans the whole run and ends before hand_back.
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = wavegrab::new_run_on(held, r);
    if (tracked != nullptr) acquire(arguments, tracked->watch, tracked, samples, r);
  });
  // Stored whatever the record says, so that a run that ended in an error can still tell how many
  // samples it read.
  if (samplesPerChannelRead != nullptr) *samplesPerChannelRead = samples;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabOpen(intptr_t acquisition, const char* channels,
                                    int32_t terminalConfig, double minVolts, double maxVolts,
                                    double rate, int32_t samplesPerChannel, char* errorText,
                                    int32_t errorTextSize) {
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = wavegrab::new_run_on(held, r);
    if (tracked == nullptr) return;
    // The inner guarded finishes the open's own record first, so that end_refused_open gets the
    // result whichever way the open went, with held still in scope. A refusal by new_run_on has
    // returned above and skips both.
    r = wavegrab::guarded([&](ErrorRecord& opened) {
      wavegrab::RunSettings settings;
      if (wavegrab::put_positional(
              {channels, terminalConfig, minVolts, maxVolts, rate, samplesPerChannel}, settings,
              opened)) {
        // Moved in once put_positional has taken the arguments; refused ones are not stored in the
        // handle.
        tracked->settings = std::move(settings);
        wavegrab::open_by_settings(*tracked, opened);
      }
    });
    wavegrab::end_refused_open(*tracked, r);
  });
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabRead(intptr_t acquisition, double waitSeconds, double* data,
                                    int32_t capacity, int32_t* scansRead, int32_t* finished,
                                    char* errorText, int32_t errorTextSize) {
  wavegrab::PieceRead piece;
  piece.record = wavegrab::guarded([&](ErrorRecord& r) {
    // Checked before the handle, so a NaN wait is refused as an argument even with an invalid
    // handle. Ordered comparisons with NaN are false, so a range test alone could miss it.
    if (std::isnan(waitSeconds)) {
      r = own_record(wavegrab::kInvalidArgument, "the wait is not a number");
      return;
    }
    const wavegrab::HeldAcquisition held(acquisition);
    if (held.get() == nullptr) {
      r = wavegrab::refusal_of_hold(held.status());
      return;
    }
    // This replaces the whole of piece, its record included. The record also goes to r, since
    // guarded's result is stored over piece.record once the lambda is done.
    piece = wavegrab::read_next_piece(*held.get(), waitSeconds, data, capacity);
    r = piece.record;
  });
  // Both results are optional, and are stored after a failure too.
  if (scansRead != nullptr) *scansRead = piece.scans;
  if (finished != nullptr) *finished = piece.finished ? 1 : 0;
  return wavegrab::hand_back(piece.record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabProgress(intptr_t acquisition, int32_t* samplesPerChannelRead) {
  if (samplesPerChannelRead == nullptr) return wavegrab::kInvalidArgument;
  // A double, as watched_count gives the counter, so that a count above INT32_MAX can be limited
  // below: 3000000000 is stored as 2147483647.
  double read = 0.0;
  if (!wavegrab::watched_value(
          acquisition, wavegrab::watched_count<&wavegrab::AcquisitionWatch::samples_read>, read)) {
    return wavegrab::kInvalidHandle;
  }
  // A run without end outgrows the count: samples_read has it whole.
  *samplesPerChannelRead = read < INT32_MAX ? static_cast<std::int32_t>(read) : INT32_MAX;
  return 0;
}

int32_t WAVEGRAB_CDECL WavegrabCancel(intptr_t acquisition) {
  // A 0 means the cancel was taken, not that the run has ended: the acquiring thread notices it
  // between two pieces.
  return wavegrab::cancel(acquisition) ? 0 : wavegrab::kInvalidHandle;
}

int32_t WAVEGRAB_CDECL WavegrabClose(intptr_t acquisition, char* errorText, int32_t errorTextSize) {
  bool waited = false;
  // From here the object is this call's to delete. waited helps decide below whether the one-call
  // form's own closing result is returned.
  TrackedAcquisition* closed = wavegrab::untrack(acquisition, waited);
  if (closed == nullptr) {
    return wavegrab::hand_back(wavegrab::refusal_of_hold(wavegrab::kInvalidHandle), errorText,
                               errorTextSize);
  }
  // The one-call form stops and clears its own task before it returns: a
  // close that waited for it tells how that went.
  const ErrorRecord record = waited && closed->stage == TrackedAcquisition::Stage::kOneCall
                                 ? closed->task_closed
                                 : wavegrab::close_pieces(*closed);
  // Deleted after the record is made, since both ways of making it use *closed.
  delete closed;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

}  // extern "C"
