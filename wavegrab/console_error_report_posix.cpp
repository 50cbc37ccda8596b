/*
 * Formats an error record in a stack buffer and writes it to standard error.
 */
#include <cstdio>

#include "wavegrab/procedure/error_report.h"

namespace wavegrab {

void ConsoleErrorReport::show(const ErrorRecord& record) {
  char buffer[kReportTextSize];
  const std::string_view text = compose_report(record, buffer);
  // Written by length, so no terminating NUL is needed.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace wavegrab
