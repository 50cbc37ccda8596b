#include "shared/platform/error_notice.h"
#include "wavegrab/procedure/error_report.h"

namespace wavegrab {

void ConsoleErrorReport::show(const ErrorRecord& record) {
  char buffer[kReportTextSize];
  kit::show_error_notice("Wavegrab", compose_report(record, buffer));
}

}  // namespace wavegrab
