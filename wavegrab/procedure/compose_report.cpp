#include <algorithm>
#include <cstdio>

#include "shared/texts.h"
#include "wavegrab/procedure/error_report.h"

namespace wavegrab {

std::string_view compose_report(const ErrorRecord& record, char (&buffer)[kReportTextSize]) {
  const int written =
      std::snprintf(buffer, sizeof buffer, "%s%ld\n%s\n", kit::text::kAcquisitionErrorHeading,
                    static_cast<long>(record.code), record.source);
  if (written < 0) return {};
  return std::string_view(buffer, std::min<std::size_t>(written, sizeof buffer - 1));
}

}  // namespace wavegrab
