#include <windows.h>

#include <string>

#include "pointread_library.h"
#include "wide_text.h"

namespace voltkit {

namespace {

constexpr wchar_t kFile[] = L"" KIT_POINTREAD_FILE;

HMODULE load_from(std::wstring folder) {
  if (folder.empty()) return nullptr;
  // The altered search path looks for the library's own imports (the card
  // driver) in its folder first.
  return LoadLibraryExW((folder + L"\\" + kFile).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// Wide-character paths throughout: the program may lie in a folder whose
// name is outside the code page.
std::wstring program_folder() {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
  if (length == 0 || length >= sizeof path / sizeof path[0]) return std::wstring();
  const std::wstring file(path, length);
  return file.substr(0, file.rfind(L'\\'));
}

std::wstring system_folder() {
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

std::string system_reason(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
    reason.pop_back();
  return reason;
}

}  // namespace

// The standard search would take the current directory (and PATH), for the
// library and for its imports: the program's folder first, then the system
// directory, each by full path, and no current directory for the imports.
PointreadLibrary::PointreadLibrary() {
  SetDllDirectoryW(L"");
  HMODULE module = load_from(program_folder());
  if (module == nullptr) module = load_from(system_folder());
  if (module == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": " + system_reason(GetLastError());
    return;
  }
  library_ = module;
  // Through void (*)(), the type any function may be cast from and to.
  using AnyFunction = void (*)();
  one_point_status_ = reinterpret_cast<OnePointStatusFunction>(
      reinterpret_cast<AnyFunction>(GetProcAddress(module, "AI_OnePointStatus")));
  if (one_point_status_ == nullptr) problem_ = KIT_POINTREAD_FILE " lacks AI_OnePointStatus";
}

PointreadLibrary::~PointreadLibrary() {
  if (library_ != nullptr) FreeLibrary(static_cast<HMODULE>(library_));
}

}  // namespace voltkit
