#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

#include "wavegrab/dynamic_library.h"

namespace wavegrab {

namespace {

constexpr int kOpenMode = RTLD_NOW | RTLD_LOCAL;

// `folder`, a slash and `name` into `path`; false when they do not fit into
// `size` bytes.
bool join_path(const char* folder, std::size_t folder_length, const char* name, char* path,
               std::size_t size) {
  const int length =
      std::snprintf(path, size, "%.*s/%s", static_cast<int>(folder_length), folder, name);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

// `name` in the folder of the file that holds this code; null when that
// folder is not known or the library is not there.
LibraryHandle open_beside_this_library(const char* name) {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&open_driver_library), &self) == 0 ||
      self.dli_fname == nullptr) {
    return nullptr;
  }
  const char* slash = std::strrchr(self.dli_fname, '/');
  if (slash == nullptr) return nullptr;
  char path[kLibraryPathSize];
  if (!join_path(self.dli_fname, static_cast<std::size_t>(slash - self.dli_fname), name, path,
                 sizeof path)) {
    return nullptr;
  }
  return dlopen(path, kOpenMode);
}

}  // namespace

// By name first: the library carries no runpath (wavegrab/CMakeLists.txt), so
// this is the system's own search and an installed driver wins over one
// beside the library. The library's folder comes second, tried explicitly;
// the sanitizers' dlopen wrapper, which searches as if called from their
// run-time, needs that too.
LibraryHandle open_driver_library(const char* name) {
  LibraryHandle library = dlopen(name, kOpenMode);
  return library != nullptr ? library : open_beside_this_library(name);
}

bool library_path(LibraryHandle library, char* path, std::size_t size) {
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
    return false;
  }
  const int length = std::snprintf(path, size, "%s", map->l_name);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(dlsym(library, name));
}

void close_library(LibraryHandle library) { dlclose(library); }

}  // namespace wavegrab
