// The configurable acquisition's exports: a handle, the one-call form, the
// piece form, progress, cancel and close. Quiet: every result goes back
// through the call itself, never to standard error, a box or the thread's
// result that VoltBurstResult reports.
#include <cmath>
#include <cstdint>

#include "wavegrab.h"
#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/one_call_acquisition.h"
#include "wavegrab/configurable/piece_form.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/kit_codes.h"

namespace {

using wavegrab::ErrorRecord;
using wavegrab::own_record;
using wavegrab::TrackedAcquisition;

constexpr char kUnknownHandle[] = "not an open acquisition of this library";
constexpr char kAlreadyRun[] =
    "the acquisition has run already; WavegrabNew gives a handle for another";

ErrorRecord refusal_of_hold(std::int32_t status) {
  return own_record(status, status == wavegrab::kBusy
                                ? "another call is running on this acquisition"
                                : kUnknownHandle);
}

struct OneCallArguments {
  const char* channels;
  std::int32_t terminal_config;
  double min_volts;
  double max_volts;
  double rate;
  std::int32_t samples_per_channel;
  double timeout_seconds;
  double* data;
  std::int32_t capacity;
};

// Everything is checked before the driver is bound or called.
void acquire(const OneCallArguments& a, wavegrab::AcquisitionWatch& watch,
             TrackedAcquisition* tracked, std::int32_t& samples, ErrorRecord& record) {
  wavegrab::RunSettings settings;
  if (!wavegrab::read_settings(a.channels, a.terminal_config, a.min_volts, a.max_volts, a.rate,
                               a.samples_per_channel, settings, record)) {
    return;
  }
  if (a.data == nullptr) {
    record = own_record(wavegrab::kInvalidArgument, "no array for the samples (NULL)");
    return;
  }
  if (!wavegrab::holds_every_sample(settings, a.capacity, record)) return;
  if (std::isnan(a.timeout_seconds)) {
    record = own_record(wavegrab::kInvalidArgument, "the time-out is not a number");
    return;
  }
  wavegrab::RunApi api;
  if (!wavegrab::bind_run_api(api, record)) return;
  if (tracked != nullptr) tracked->stage = TrackedAcquisition::Stage::kOneCall;
  wavegrab::StepChain chain(api.daqmx->get_extended_error_info);
  ErrorRecord untracked_close;
  samples =
      wavegrab::acquire_in_one_call(api, settings, a.timeout_seconds, a.data, watch, chain,
                                    tracked != nullptr ? tracked->task_closed : untracked_close);
  record = chain.record();
}

}  // namespace

extern "C" {

int32_t WAVEGRAB_CDECL WavegrabNew(intptr_t* acquisition) {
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
  const OneCallArguments arguments{channels,          terminalConfig, minVolts, maxVolts, rate,
                                   samplesPerChannel, timeoutSeconds, data,     capacity};
  std::int32_t samples = 0;
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    if (acquisition == 0) {
      // Nobody else can name it: a watch of its own.
      wavegrab::AcquisitionWatch unwatched;
      acquire(arguments, unwatched, nullptr, samples, r);
      return;
    }
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = held.get();
    if (tracked == nullptr) {
      r = refusal_of_hold(held.status());
    } else if (tracked->stage != TrackedAcquisition::Stage::kNew) {
      r = own_record(wavegrab::kBusy, kAlreadyRun);
    } else {
      acquire(arguments, tracked->watch, tracked, samples, r);
    }
  });
  if (samplesPerChannelRead != nullptr) *samplesPerChannelRead = samples;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabOpen(intptr_t acquisition, const char* channels,
                                    int32_t terminalConfig, double minVolts, double maxVolts,
                                    double rate, int32_t samplesPerChannel, char* errorText,
                                    int32_t errorTextSize) {
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = held.get();
    if (tracked == nullptr) {
      r = refusal_of_hold(held.status());
      return;
    }
    if (tracked->stage != TrackedAcquisition::Stage::kNew) {
      r = own_record(wavegrab::kBusy, kAlreadyRun);
      return;
    }
    r = wavegrab::guarded([&](ErrorRecord& opened) {
      wavegrab::RunSettings settings;
      wavegrab::RunApi api;
      if (wavegrab::read_settings(channels, terminalConfig, minVolts, maxVolts, rate,
                                  samplesPerChannel, settings, opened) &&
          wavegrab::bind_run_api(api, opened)) {
        opened = wavegrab::open_pieces(*tracked, api, settings);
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
    if (std::isnan(waitSeconds)) {
      r = own_record(wavegrab::kInvalidArgument, "the wait is not a number");
      return;
    }
    const wavegrab::HeldAcquisition held(acquisition);
    if (held.get() == nullptr) {
      r = refusal_of_hold(held.status());
      return;
    }
    piece = wavegrab::read_next_piece(*held.get(), waitSeconds, data, capacity);
    r = piece.record;
  });
  if (scansRead != nullptr) *scansRead = piece.scans;
  if (finished != nullptr) *finished = piece.finished ? 1 : 0;
  return wavegrab::hand_back(piece.record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabProgress(intptr_t acquisition, int32_t* samplesPerChannelRead) {
  if (samplesPerChannelRead == nullptr) return wavegrab::kInvalidArgument;
  return wavegrab::progress_of(acquisition, *samplesPerChannelRead) ? 0 : wavegrab::kInvalidHandle;
}

int32_t WAVEGRAB_CDECL WavegrabCancel(intptr_t acquisition) {
  return wavegrab::cancel(acquisition) ? 0 : wavegrab::kInvalidHandle;
}

int32_t WAVEGRAB_CDECL WavegrabClose(intptr_t acquisition, char* errorText, int32_t errorTextSize) {
  bool waited = false;
  TrackedAcquisition* closed = wavegrab::untrack(acquisition, waited);
  if (closed == nullptr) {
    return wavegrab::hand_back(own_record(wavegrab::kInvalidHandle, kUnknownHandle), errorText,
                               errorTextSize);
  }
  // The one-call form stops and clears its own task before it returns: a
  // close that waited for it tells how that went.
  const ErrorRecord record = waited && closed->stage == TrackedAcquisition::Stage::kOneCall
                                 ? closed->task_closed
                                 : wavegrab::close_pieces(*closed);
  delete closed;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

}  // extern "C"
