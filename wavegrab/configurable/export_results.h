// How the configurable exports hand their results back: the status returned,
// its text into the caller's buffer, and no exception ever across the
// boundary (a failed allocation becomes kOutOfMemory).
#pragma once

#include <cstdint>
#include <new>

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

}  // namespace wavegrab
