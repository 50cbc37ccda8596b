/*
 * Passes a record out as a returned code plus text in the caller's buffer, and builds records
 * without a driver call.
 */
#include "export_results.h"

#include "status_text.h"

namespace wavegrab {

std::int32_t hand_back(const ErrorRecord& record, char* text, std::int32_t size) {
  write_status_text(record.source, text, size);
  return record.code;
}

ErrorRecord own_record(int32 status, const char* description) {
  ErrorRecord record;
  // The source then reads "Wavegrab: " and the description.
  fill(record, status, "Wavegrab", description);
  return record;
}

}  // namespace wavegrab
