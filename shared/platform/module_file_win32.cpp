#include <windows.h>

#include <cwchar>
#include <new>

#include "shared/platform/long_path.h"
#include "shared/platform/module_file.h"

namespace kit {

namespace {

// The longest path the system has, in UTF-16 units.
constexpr DWORD kLongestPath = 32767;

WidePath wide_buffer(std::size_t size) { return WidePath(new (std::nothrow) wchar_t[size]); }

// The module's full file name, in a buffer grown until the whole name fits;
// null when the system does not tell or memory runs out.
WidePath module_file(HMODULE module) {
  for (DWORD size = MAX_PATH;; size *= 2) {
    WidePath path = wide_buffer(size);
    if (path == nullptr) return nullptr;
    const DWORD length = GetModuleFileNameW(module, path.get(), size);
    if (length == 0) return nullptr;
    // A name cut short fills the whole buffer (on XP without its NUL).
    if (length < size) return path;
    if (size > kLongestPath) return nullptr;
  }
}

}  // namespace

LibraryFolder this_library_folder() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&this_library_folder), &self)) {
    return LibraryFolder();
  }
  const WidePath file = module_file(self);
  if (file == nullptr) return LibraryFolder();
  const wchar_t* separator = std::wcsrchr(file.get(), L'\\');
  if (separator == nullptr) return LibraryFolder();
  return LibraryFolder(file.get(), static_cast<std::size_t>(separator - file.get()));
}

// Characters the ANSI code page lacks become '?', never a look-alike (a
// best-fit mapping), so the text does not name another file.
bool library_file_path(LibraryHandle library, char* path, std::size_t size) {
  const WidePath file = module_file(static_cast<HMODULE>(library));
  if (file == nullptr) return false;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, file.get(), -1, path,
                             static_cast<int>(size), "?", nullptr) > 0;
}

// Pinning, rather than keeping the load's reference, lets every later load
// of the library that loaded it reuse the same module.
LibraryHandle pin_library(LibraryHandle library) {
  HMODULE same = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(library), &same);
  return library;
}

}  // namespace kit
