// Where a failed acquisition's error record goes. The procedure waits for
// the report to return before it ends.
#pragma once

#include <cstddef>
#include <string_view>

#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  virtual void show(const ErrorRecord& record) = 0;
};

// The report the exports use: standard error when the process has one,
// otherwise (on Windows) a message box.
class ConsoleErrorReport final : public ErrorReport {
 public:
  void show(const ErrorRecord& record) override;
};

// The report's text: the GBK heading with the code on one line, the source on
// the next. Cut short, never overrunning, when `buffer` is too small.
inline constexpr std::size_t kReportTextSize = kSourceSize + 64;
std::string_view compose_report(const ErrorRecord& record, char (&buffer)[kReportTextSize]);

}  // namespace wavegrab
