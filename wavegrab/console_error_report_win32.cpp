#include <windows.h>

#include "error_report.h"

namespace wavegrab {

namespace {

bool write_to(HANDLE handle, std::string_view text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace

void ConsoleErrorReport::show(const ErrorRecord& record) {
  char buffer[kReportTextSize];
  const std::string_view text = compose_report(record, buffer);
  // A process without a usable standard error (a GUI host) gets the box, and
  // so does one whose standard error refuses the text: the report must reach
  // someone before the acquisition returns.
  if (write_to(GetStdHandle(STD_ERROR_HANDLE), text)) return;
  MessageBoxA(nullptr, buffer, "Wavegrab", MB_OK | MB_ICONERROR);
}

}  // namespace wavegrab
