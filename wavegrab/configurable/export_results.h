// How the configurable exports hand their results back: the status returned,
// its text into the caller's buffer, and no exception ever across the
// boundary (a failed allocation becomes kOutOfMemory).
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "wavegrab/procedure/error_record.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

// `text` into the caller's `buffer` of `size` bytes (at most that much,
// NUL-terminated; nothing for no buffer or no room): the one place the
// configurable exports write a text.
void hand_text(const char* text, char* buffer, std::int32_t size);

// The record's code, its source written into `text` as hand_text writes.
std::int32_t hand_back(const ErrorRecord& record, char* text, std::int32_t size);

// The record `body` fills, or kOutOfMemory when an allocation in it fails.
template <class Body>
ErrorRecord guarded(Body body) {
  ErrorRecord record;
  try {
    body(record);
  } catch (const std::bad_alloc&) {
    record = ErrorRecord{};
    fill(record, kOutOfMemory, "Wavegrab", "no memory for what the call needs");
  }
  return record;
}

// A record holding one of the library's own statuses.
ErrorRecord own_record(int32 status, const char* description);

// Why a handle could not be held (HeldAcquisition::status): kBusy or
// kInvalidHandle, with its text.
ErrorRecord refusal_of_hold(int32 status);
// A second run on a handle: kBusy.
ErrorRecord refusal_of_another_run();

// Whether a caller's buffer of `size` bytes can be written: a size of 0
// (nothing is written), or a buffer and a positive size.
bool usable_buffer(const char* buffer, std::int32_t size);

// A whole text into the caller's buffer of `size` bytes: with size 0 the
// size it needs, its NUL counted; otherwise 0 when it fits, else kCapacity
// and an empty text.
std::int32_t hand_over_whole(const std::string& text, char* buffer, std::int32_t size);

// The result of an export that hands a whole text over: an error's code and
// text (and an empty buffer), else what hand_over_whole returned (the size
// asked for) or the record's warning or 0. `handed` is hand_over_whole's
// result; when it is kCapacity, `what` names the text in the error text
// ("the list needs N bytes").
std::int32_t hand_back_whole(ErrorRecord record, std::int32_t handed, const std::string& text,
                             const char* what, char* buffer, std::int32_t size, char* errorText,
                             std::int32_t errorTextSize);

}  // namespace wavegrab
