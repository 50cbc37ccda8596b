#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "dynamic_library.h"

namespace wavegrab {

namespace {

constexpr int kOpenMode = RTLD_NOW | RTLD_LOCAL;

// `name` in the folder of the file that holds this code; null when that
// folder is not known or the library is not there.
LibraryHandle open_beside_this_library(const char* name) {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&open_library), &self) == 0 || self.dli_fname == nullptr) {
    return nullptr;
  }
  const char* slash = std::strrchr(self.dli_fname, '/');
  if (slash == nullptr) return nullptr;
  char path[4096];
  const int folder = static_cast<int>(slash - self.dli_fname);
  const int length = std::snprintf(path, sizeof path, "%.*s/%s", folder, self.dli_fname, name);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return nullptr;
  return dlopen(path, kOpenMode);
}

}  // namespace

// Without a path the search also takes this library's own runpath ($ORIGIN),
// so a driver beside the library is found. The sanitizers' dlopen wrapper
// searches as if called from their run-time, which has no runpath of ours, so
// the library's folder is then tried explicitly.
LibraryHandle open_library(const char* name) {
  LibraryHandle library = dlopen(name, kOpenMode);
  return library != nullptr ? library : open_beside_this_library(name);
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(dlsym(library, name));
}

void close_library(LibraryHandle library) { dlclose(library); }

}  // namespace wavegrab
