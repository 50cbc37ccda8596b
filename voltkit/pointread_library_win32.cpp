#include <windows.h>

#include <string>

#include "voltkit/pointread_library.h"

namespace voltkit {

namespace {

constexpr wchar_t kFile[] = L"" KIT_POINTREAD_FILE;
constexpr wchar_t kCardDriverFile[] = L"" KIT_CARD_DRIVER_FILE;

HMODULE load_from(const std::wstring& folder, const wchar_t* file) {
  if (folder.empty()) return nullptr;
  return LoadLibraryExW((folder + L"\\" + file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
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
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

// From the program's folder, else the system directory, by full path.
HMODULE load_beside_or_from_system(const wchar_t* file) {
  HMODULE module = load_from(program_folder(), file);
  return module != nullptr ? module : load_from(system_folder(), file);
}

}  // namespace

// The standard search would take the current directory (and PATH), for the
// library and for its imports; SetDllDirectory("") does not keep it from the
// imports everywhere (wine). So the card driver Pointread imports is loaded
// first, by full path, and Pointread's import then finds it loaded.
PointreadLibrary::PointreadLibrary() {
  HMODULE driver = load_beside_or_from_system(kCardDriverFile);
  if (driver == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": its card driver " KIT_CARD_DRIVER_FILE
               " is neither beside the program nor in the system directory: " +
               system_reason(GetLastError());
    return;
  }
  card_driver_ = driver;
  HMODULE module = load_beside_or_from_system(kFile);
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
  if (card_driver_ != nullptr) FreeLibrary(static_cast<HMODULE>(card_driver_));
}

}  // namespace voltkit
