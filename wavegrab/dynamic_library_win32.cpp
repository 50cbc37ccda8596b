#include "wavegrab/dynamic_library_win32.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "shared/platform/long_path.h"
#include "wavegrab/dynamic_library.h"

namespace wavegrab {

namespace {

// The longest path the system has, in UTF-16 units.
constexpr DWORD kLongestPath = 32767;

kit::WidePath wide_buffer(std::size_t size) {
  return kit::WidePath(new (std::nothrow) wchar_t[size]);
}

// Always a full path: a bare name would also search the host's current
// directory and PATH. The altered search path makes the loaded library's own
// imports be looked for in its folder first, not the host's. (The
// LOAD_LIBRARY_SEARCH_* flags would say more, but XP lacks them.) Wide, so
// that any folder name works, not only those the ANSI code page holds.
HMODULE load_from(const wchar_t* folder, std::size_t folder_length, const char* name) {
  const std::size_t name_length = std::strlen(name);
  const kit::WidePath path = wide_buffer(folder_length + 1 + name_length + 1);
  if (path == nullptr) return nullptr;
  std::wmemcpy(path.get(), folder, folder_length);
  path[folder_length] = L'\\';
  // Library names are ASCII.
  for (std::size_t i = 0; i <= name_length; ++i) {
    path[folder_length + 1 + i] = static_cast<unsigned char>(name[i]);
  }
  const kit::WidePath loadable = kit::long_path_form(path.get());
  if (loadable == nullptr) return nullptr;
  return LoadLibraryExW(loadable.get(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The module's full file name, in a buffer grown until the whole name fits;
// null when the system does not tell or memory runs out.
kit::WidePath module_file(HMODULE module) {
  for (DWORD size = MAX_PATH;; size *= 2) {
    kit::WidePath path = wide_buffer(size);
    if (path == nullptr) return nullptr;
    const DWORD length = GetModuleFileNameW(module, path.get(), size);
    if (length == 0) return nullptr;
    // A name cut short fills the whole buffer (on XP without its NUL).
    if (length < size) return path;
    if (size > kLongestPath) return nullptr;
  }
}

// Where the stand-in goes on a PC without the vendor's driver.
HMODULE load_beside_this_library(const char* name) {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&load_beside_this_library), &self)) {
    return nullptr;
  }
  const kit::WidePath file = module_file(self);
  if (file == nullptr) return nullptr;
  const wchar_t* separator = std::wcsrchr(file.get(), L'\\');
  if (separator == nullptr) return nullptr;
  return load_from(file.get(), static_cast<std::size_t>(separator - file.get()), name);
}

// The driver stays loaded until the process ends. Releasing it when this
// library unloads would mean calling the loader from DllMain, which the
// platform forbids; pinning it, rather than keeping the load's reference,
// lets every later load of this library reuse the same module, so no load
// cycle adds anything. Should pinning fail, the load's reference keeps the
// driver loaded just the same.
HMODULE pinned(HMODULE module) {
  HMODULE same = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(module), &same);
  return module;
}

}  // namespace

HMODULE load_system_library(const char* name) {
  // On 64-bit Windows a 32-bit process is shown its 32-bit system folder.
  const UINT size = GetSystemDirectoryW(nullptr, 0);  // with its NUL
  if (size == 0) return nullptr;
  const kit::WidePath folder = wide_buffer(size);
  if (folder == nullptr) return nullptr;
  const UINT length = GetSystemDirectoryW(folder.get(), size);
  if (length == 0 || length >= size) return nullptr;
  return load_from(folder.get(), length, name);
}

// The system directory is where the vendor's installer puts the driver.
LibraryHandle open_driver_library(const char* name) {
  HMODULE module = load_system_library(name);
  if (module == nullptr) module = load_beside_this_library(name);
  return module != nullptr ? pinned(module) : nullptr;
}

// Characters the ANSI code page lacks become '?', never a look-alike (a
// best-fit mapping), so the text does not name another file.
bool library_path(LibraryHandle library, char* path, std::size_t size) {
  const kit::WidePath file = module_file(static_cast<HMODULE>(library));
  if (file == nullptr) return false;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, file.get(), -1, path,
                             static_cast<int>(size), "?", nullptr) > 0;
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace wavegrab
