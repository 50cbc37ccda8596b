// The settings table's exports: a handle's settings set and read by name,
// the two forms started by them, and the list of every setting. Quiet, as
// the other configurable exports are.
#include <cstdint>
#include <string>

#include "wavegrab.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/piece_form.h"
#include "wavegrab/configurable/setting_values.h"
#include "wavegrab/configurable/settings_run.h"
#include "wavegrab/procedure/kit_codes.h"

namespace {

using wavegrab::ErrorRecord;
using wavegrab::own_record;
using wavegrab::TrackedAcquisition;

// `body` on the acquisition that `acquisition` names, held for the call,
// once `name` is there; the record it fills or the refusal.
template <class Body>
ErrorRecord on_setting(std::intptr_t acquisition, const char* name, Body body) {
  // `held` lives until the lambda ends, so `body` must not keep the reference it is given. The
  // handle is checked before the name: a call with both wrong is told about the handle.
  return wavegrab::guarded([&](ErrorRecord& r) {
    const wavegrab::HeldAcquisition held(acquisition);
    if (held.get() == nullptr) {
      r = wavegrab::refusal_of_hold(held.status());
    } else if (name == nullptr) {
      r = own_record(wavegrab::kInvalidArgument, "no setting name (NULL)");
    } else {
      r = body(*held.get());
    }
  });
}

}  // namespace

extern "C" {

int32_t WAVEGRAB_CDECL WavegrabSetNumber(intptr_t acquisition, const char* name, double value,
                                         char* errorText, int32_t errorTextSize) {
  // The lambda may use `name` as a C string, since on_setting has refused a null one before it
  // runs body.
  const ErrorRecord record = on_setting(acquisition, name, [&](TrackedAcquisition& tracked) {
    return wavegrab::set_number(tracked, name, value);
  });
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabSetText(intptr_t acquisition, const char* name, const char* value,
                                       char* errorText, int32_t errorTextSize) {
  const ErrorRecord record = on_setting(acquisition, name, [&](TrackedAcquisition& tracked) {
    // Refused here because the row's check and store read the value as a C string. By now the
    // handle and the name have been checked, so the message can quote the name.
    if (value == nullptr) {
      return own_record(wavegrab::kInvalidArgument,
                        ("no value for " + std::string(name) + " (NULL)").c_str());
    }
    return wavegrab::set_text(tracked, name, value);
  });
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabGetNumber(intptr_t acquisition, const char* name, double* value,
                                         char* errorText, int32_t errorTextSize) {
  double got = 0.0;
  // The run's progress comes from its watch, as WavegrabProgress's does:
  // while another thread's call runs on the handle too.
  const wavegrab::SettingRow* watched = name != nullptr ? wavegrab::watched_row(name) : nullptr;
  // A watched setting is read without the HeldAcquisition that on_setting takes. A null `value`
  // goes the other way even for a watched name, because that branch is where it is refused.
  const ErrorRecord record =
      watched != nullptr && value != nullptr
          ? wavegrab::guarded([&](ErrorRecord& r) {
              // watched_value answers only true or false, so a false is reported as an invalid
              // handle.
              if (!wavegrab::watched_value(acquisition, watched->number.watched, got)) {
                r = wavegrab::refusal_of_hold(wavegrab::kInvalidHandle);
              }
            })
          : on_setting(acquisition, name, [&](TrackedAcquisition& tracked) {
              if (value == nullptr)
                return own_record(wavegrab::kInvalidArgument, "no place for the value (NULL)");
              return wavegrab::get_number(tracked, name, got);
            });
  // Written after a refusal too, so the caller's variable does not keep an old number: after a
  // refused get_number it is the 0 that `got` began with.
  if (value != nullptr) *value = got;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabGetText(intptr_t acquisition, const char* name, char* value,
                                       int32_t valueSize, char* errorText, int32_t errorTextSize) {
  // The buffer is checked before the handle and the name, so an unusable one is reported whatever
  // else is wrong with the call.
  if (!wavegrab::usable_buffer(value, valueSize)) {
    return wavegrab::hand_back(
        own_record(wavegrab::kInvalidArgument, "no buffer for the value (NULL)"), errorText,
        errorTextSize);
  }
  std::int32_t handed = 0;
  std::string text;
  const ErrorRecord record = on_setting(acquisition, name, [&](TrackedAcquisition& tracked) {
    ErrorRecord got = wavegrab::get_text(tracked, name, text);
    // Copied only when the get was not refused and while the acquisition is still held. After a
    // refusal `handed` stays 0 and `text` stays empty.
    if (!got.status) handed = wavegrab::hand_over_whole(text, value, valueSize);
    return got;
  });
  // Takes both outcomes, the record of the get and what hand_over_whole answered for the copy,
  // which is why `handed` and `text` are declared outside the lambda.
  return wavegrab::hand_back_whole(record, handed, text, "the value", value, valueSize, errorText,
                                   errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabStart(intptr_t acquisition, char* errorText, int32_t errorTextSize) {
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = wavegrab::new_run_on(held, r);
    // Refused for a setting not set, it has not started: set it and start.
    if (tracked == nullptr || !wavegrab::ready_to_start(tracked->settings, r)) return;
    // The open has a guarded call of its own, so that its outcome is in the record before
    // end_refused_open is called with it. The refusals above return earlier and never reach that
    // call, which leaves the acquisition new.
    r = wavegrab::guarded(
        [&](ErrorRecord& opened) { wavegrab::open_by_settings(*tracked, opened); });
    // Reached after an open that succeeded as well, hence the record is passed along.
    wavegrab::end_refused_open(*tracked, r);
  });
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabRun(intptr_t acquisition, double* data, int32_t capacity,
                                   int32_t* samplesPerChannelRead, char* errorText,
                                   int32_t errorTextSize) {
  std::int32_t samples = 0;
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord& r) {
    const wavegrab::HeldAcquisition held(acquisition);
    TrackedAcquisition* tracked = wavegrab::new_run_on(held, r);
    if (tracked == nullptr) return;
    // The run gets the acquisition's own watch, so another thread can follow it with
    // WavegrabGetNumber, for instance by samples_read, while this call is still busy.
    wavegrab::run_by_settings(tracked->settings, data, capacity, tracked->watch, tracked, samples,
                              r);
  });
  // The count is handed over after a failure too: 0 when the run was refused before it began, else
  // what the run returned. A caller who does not want it passes null.
  if (samplesPerChannelRead != nullptr) *samplesPerChannelRead = samples;
  return wavegrab::hand_back(record, errorText, errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabListSettings(char* text, int32_t textSize, char* errorText,
                                            int32_t errorTextSize) {
  if (!wavegrab::usable_buffer(text, textSize)) {
    return wavegrab::hand_back(
        own_record(wavegrab::kInvalidArgument, "no buffer for the list (NULL)"), errorText,
        errorTextSize);
  }
  std::int32_t handed = 0;
  std::string list;
  // No handle is involved, as the list describes a new acquisition. The record goes unused because
  // settings_list has no refusal of its own.
  const ErrorRecord record = wavegrab::guarded([&](ErrorRecord&) {
    list = wavegrab::settings_list();
    handed = wavegrab::hand_over_whole(list, text, textSize);
  });
  return wavegrab::hand_back_whole(record, handed, list, "the list", text, textSize, errorText,
                                   errorTextSize);
}

}  // extern "C"
