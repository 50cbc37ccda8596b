#include <windows.h>

#include <new>

#include "shared/platform/error_notice.h"
#include "shared/platform/library_loader.h"

namespace kit {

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
void show_box(const char* title, const char* text) {
  LibraryHandle user32 = nullptr;
  try {
    user32 = open_library({system_library_folder()}, "user32.dll", nullptr);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (user32 == nullptr) return;
  const auto box = reinterpret_cast<MessageBoxFn>(find_function(user32, "MessageBoxA"));
  if (box != nullptr) box(nullptr, text, title, MB_OK | MB_ICONERROR);
  close_library(user32);
}

}  // namespace

void show_error_notice(const char* title, std::string_view text) {
  if (text.empty()) return;
  if (write_to(GetStdHandle(STD_ERROR_HANDLE), text)) return;
  show_box(title, text.data());
}

}  // namespace kit
