#include "wavegrab/procedure/error_record.h"

#include <cstdio>

#include "shared/caller_text.h"

namespace wavegrab {

bool replaces(const ErrorRecord& record, int32 status) {
  if (DAQmxFailed(status)) return !record.status;
  return status > 0 && record.code == 0;
}

void fill(ErrorRecord& record, int32 status, const char* operation, const char* description) {
  record.status = DAQmxFailed(status);
  record.code = status;
  const int length =
      std::snprintf(record.source, sizeof record.source, "%s: %s", operation, description);
  // Cut short, the text keeps only whole characters (a long driver path).
  if (length >= static_cast<int>(sizeof record.source)) {
    record.source[kit::whole_characters(record.source, sizeof record.source - 1)] = '\0';
  }
}

}  // namespace wavegrab
