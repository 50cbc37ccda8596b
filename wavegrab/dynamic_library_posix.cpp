#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "shared/platform/library_search.h"
#include "wavegrab/procedure/dynamic_library.h"

namespace wavegrab {

namespace {

// The folder of the file that holds this code, "" when it is not known.
std::string this_library_folder() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&open_driver_library), &self) == 0 ||
      self.dli_fname == nullptr) {
    return std::string();
  }
  const char* slash = std::strrchr(self.dli_fname, '/');
  return slash != nullptr ? std::string(self.dli_fname, slash) : std::string();
}

}  // namespace

// The library carries no runpath (wavegrab/CMakeLists.txt) and the search
// puts its own folder last, so an installed driver wins over one beside it.
LibraryHandle open_driver_library(const char* name) {
  try {
    return kit::open_by_library_search(name, this_library_folder(), nullptr);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool library_path(LibraryHandle library, char* path, std::size_t size) {
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
    return false;
  }
  const int length = std::snprintf(path, size, "%s", map->l_name);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

}  // namespace wavegrab
