#include <windows.h>

#include <new>

#include "shared/platform/library_loader.h"
#include "wavegrab/procedure/error_report.h"

namespace wavegrab {

namespace {

using MessageBoxFn = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);

bool write_to(HANDLE handle, std::string_view text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// USER32 is bound here, not imported: loading it with the library would make
// every host's start pay for it, for a box that most never show.
void show_box(const char* text) {
  kit::LibraryHandle user32 = nullptr;
  try {
    user32 = kit::open_library({kit::system_library_folder()}, "user32.dll", nullptr);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (user32 == nullptr) return;
  const auto box = reinterpret_cast<MessageBoxFn>(kit::find_function(user32, "MessageBoxA"));
  if (box != nullptr) box(nullptr, text, "Wavegrab", MB_OK | MB_ICONERROR);
  kit::close_library(user32);
}

}  // namespace

void ConsoleErrorReport::show(const ErrorRecord& record) {
  char buffer[kReportTextSize];
  const std::string_view text = compose_report(record, buffer);
  // A process without a usable standard error (a GUI host) gets the box, and
  // so does one whose standard error refuses the text: the report must reach
  // someone before the acquisition returns.
  if (write_to(GetStdHandle(STD_ERROR_HANDLE), text)) return;
  show_box(buffer);
}

}  // namespace wavegrab
