#include <windows.h>

#include <new>

#include "shared/platform/library_loader.h"
#include "shared/platform/long_path.h"

namespace kit {

namespace {

// The altered search path makes the loaded library's own imports be looked
// for in its folder first, not the host's. (The LOAD_LIBRARY_SEARCH_* flags
// would say more, but XP lacks them.)
HMODULE load_from(const LibraryFolder& folder, const char* name) {
  LibraryFolder path = folder + L'\\';
  // Library names are ASCII.
  for (const char* character = name; *character != '\0'; ++character) {
    path += static_cast<wchar_t>(static_cast<unsigned char>(*character));
  }
  const WidePath loadable = long_path_form(path.c_str());
  if (loadable == nullptr) return nullptr;
  return LoadLibraryExW(loadable.get(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

LibraryHandle open_library(const std::vector<LibraryFolder>& folders, const char* name,
                           std::string* /*problem*/) noexcept {
  try {
    for (const LibraryFolder& folder : folders) {
      if (folder.empty()) continue;
      if (HMODULE module = load_from(folder, name)) return module;
    }
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(LibraryHandle library) { FreeLibrary(static_cast<HMODULE>(library)); }

LibraryFolder system_library_folder() {
  const UINT size = GetSystemDirectoryW(nullptr, 0);  // with its NUL
  if (size == 0) return LibraryFolder();
  LibraryFolder folder(size, L'\0');
  const UINT length = GetSystemDirectoryW(&folder[0], size);
  if (length == 0 || length >= size) return LibraryFolder();
  folder.resize(length);
  return folder;
}

}  // namespace kit
