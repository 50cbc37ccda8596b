#include <windows.h>

#include <cwchar>
#include <new>

#include "shared/platform/long_path.h"
#include "wavegrab/procedure/dynamic_library.h"

namespace wavegrab {

namespace {

// The longest path the system has, in UTF-16 units.
constexpr DWORD kLongestPath = 32767;

kit::WidePath wide_buffer(std::size_t size) {
  return kit::WidePath(new (std::nothrow) wchar_t[size]);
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

// The folder of the file that holds this code, "" when it is not known:
// where the stand-in goes on a PC without the vendor's driver.
kit::LibraryFolder this_library_folder() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&this_library_folder), &self)) {
    return kit::LibraryFolder();
  }
  const kit::WidePath file = module_file(self);
  if (file == nullptr) return kit::LibraryFolder();
  const wchar_t* separator = std::wcsrchr(file.get(), L'\\');
  if (separator == nullptr) return kit::LibraryFolder();
  return kit::LibraryFolder(file.get(), static_cast<std::size_t>(separator - file.get()));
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

// The system directory is where the vendor's installer puts the driver.
LibraryHandle open_driver_library(const char* name) {
  try {
    const LibraryHandle module =
        kit::open_library({kit::system_library_folder(), this_library_folder()}, name, nullptr);
    return module != nullptr ? pinned(static_cast<HMODULE>(module)) : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Characters the ANSI code page lacks become '?', never a look-alike (a
// best-fit mapping), so the text does not name another file.
bool library_path(LibraryHandle library, char* path, std::size_t size) {
  const kit::WidePath file = module_file(static_cast<HMODULE>(library));
  if (file == nullptr) return false;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, file.get(), -1, path,
                             static_cast<int>(size), "?", nullptr) > 0;
}

}  // namespace wavegrab
