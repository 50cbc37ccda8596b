/*
 * Turns records and texts into what an export returns and writes to its caller. Negative codes are
 * errors, and a positive result from hand_over_whole is a size asked for. hand_back_whole joins
 * the two steps: it takes the result of hand_over_whole and lets an error in the record override
 * it.
 */
#include "wavegrab/configurable/export_results.h"

#include <cstring>

#include "shared/caller_text.h"

namespace wavegrab {

void hand_text(const char* text, char* buffer, std::int32_t size) {
  kit::write_caller_text(text, buffer, size);
}

std::int32_t hand_back(const ErrorRecord& record, char* text, std::int32_t size) {
  hand_text(record.source, text, size);
  return record.code;
}

ErrorRecord own_record(int32 status, const char* description) {
  ErrorRecord record;
  fill(record, status, "Wavegrab", description);
  return record;
}

ErrorRecord refusal_of_hold(int32 status) {
  return own_record(status, status == kBusy ? "another call is running on this acquisition"
                                            : "not an open acquisition of this library");
}

ErrorRecord refusal_of_another_run() {
  return own_record(kBusy,
                    "the acquisition has run already; WavegrabNew gives a handle for another");
}

bool usable_buffer(const char* buffer, std::int32_t size) {
  return size == 0 || (size > 0 && buffer != nullptr);
}

// The buffer and size must have passed usable_buffer, since nothing here checks for null or a
// negative size.
std::int32_t hand_over_whole(const std::string& text, char* buffer, std::int32_t size) {
  // "abc" needs 4 bytes: size 0 returns 4, size 3 gives kCapacity, size 4 copies and returns 0.
  const std::size_t needed = text.size() + 1;
  if (needed > static_cast<std::size_t>(INT32_MAX)) {
    if (size > 0) buffer[0] = '\0';
    return kCapacity;
  }
  if (size == 0) return static_cast<std::int32_t>(needed);
  if (needed > static_cast<std::size_t>(size)) {
    buffer[0] = '\0';
    return kCapacity;
  }
  std::memcpy(buffer, text.c_str(), needed);
  return 0;
}

std::int32_t hand_back_whole(ErrorRecord record, std::int32_t handed, const std::string& text,
                             const char* what, char* buffer, std::int32_t size, char* errorText,
                             std::int32_t errorTextSize) {
  // An earlier status is kept rather than replaced by the complaint about size.
  if (handed == kCapacity && !record.status) {
    const std::string description =
        std::string(what) + " needs " + std::to_string(text.size() + 1) + " bytes";
    record = own_record(kCapacity, description.c_str());
  }
  const std::int32_t code = hand_back(record, errorText, errorTextSize);
  if (code < 0) {
    // The text may already have been copied, so it is emptied to go with the error.
    if (size > 0) buffer[0] = '\0';
    return code;
  }
  return handed > 0 ? handed : code;
}

}  // namespace wavegrab
