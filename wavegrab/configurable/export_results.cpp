#include "wavegrab/configurable/export_results.h"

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

}  // namespace wavegrab
