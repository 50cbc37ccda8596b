/*
 * Decides whether a status may enter a record, and writes it there.
 */
#include "error_record.h"

#include <cstdio>

namespace wavegrab {

bool replaces(const ErrorRecord& record, int32 status) {
  // The first error stays; a warning (say 5) needs code 0 and yields to a later error.
  if (DAQmxFailed(status)) return !record.status;
  return status > 0 && record.code == 0;
}

void fill(ErrorRecord& record, int32 status, const char* operation, const char* description) {
  record.status = DAQmxFailed(status);
  record.code = status;
  // Text too long for source is cut, still NUL-terminated.
  std::snprintf(record.source, sizeof record.source, "%s: %s", operation, description);
}

}  // namespace wavegrab
