#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

#include "shared/platform/module_file.h"

namespace kit {

LibraryFolder this_library_folder() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&this_library_folder), &self) == 0 ||
      self.dli_fname == nullptr) {
    return LibraryFolder();
  }
  const char* slash = std::strrchr(self.dli_fname, '/');
  return slash != nullptr ? LibraryFolder(self.dli_fname, slash) : LibraryFolder();
}

bool library_file_path(LibraryHandle library, char* path, std::size_t size) {
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
    return false;
  }
  const int length = std::snprintf(path, size, "%s", map->l_name);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

}  // namespace kit
