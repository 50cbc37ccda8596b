#include "dynamic_library_win32.h"

#include <cstring>

#include "dynamic_library.h"

namespace wavegrab {

namespace {

// Always a full path: a bare name would also search the host's current
// directory and PATH. The altered search path makes the loaded library's own
// imports be looked for in its folder first, not the host's. (The
// LOAD_LIBRARY_SEARCH_* flags would say more, but XP lacks them.)
HMODULE load_from(const char* folder, std::size_t folder_length, const char* name) {
  char path[kLibraryPathSize];
  if (!join_path(folder, folder_length, '\\', name, path, sizeof path)) return nullptr;
  return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool module_file(HMODULE module, char* path, std::size_t size) {
  const DWORD length = GetModuleFileNameA(module, path, static_cast<DWORD>(size));
  // XP hands back a path cut short without its NUL.
  return length > 0 && length < size;
}

// Where the stand-in goes on a PC without the vendor's driver.
HMODULE load_beside_this_library(const char* name) {
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&load_beside_this_library), &self)) {
    return nullptr;
  }
  char file[kLibraryPathSize];
  if (!module_file(self, file, sizeof file)) return nullptr;
  const char* separator = std::strrchr(file, '\\');
  if (separator == nullptr) return nullptr;
  return load_from(file, static_cast<std::size_t>(separator - file), name);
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
  char folder[kLibraryPathSize];
  // On 64-bit Windows a 32-bit process is shown its 32-bit system folder.
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  if (length == 0 || length >= sizeof folder) return nullptr;
  return load_from(folder, length, name);
}

// The system directory is where the vendor's installer puts the driver.
LibraryHandle open_driver_library(const char* name) {
  HMODULE module = load_system_library(name);
  if (module == nullptr) module = load_beside_this_library(name);
  return module != nullptr ? pinned(module) : nullptr;
}

bool library_path(LibraryHandle library, char* path, std::size_t size) {
  return module_file(static_cast<HMODULE>(library), path, size);
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace wavegrab
