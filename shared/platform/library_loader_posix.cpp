#include <dlfcn.h>
#include <unistd.h>

#include <new>

#include "shared/platform/library_loader.h"

namespace kit {

LibraryHandle open_library(const std::vector<LibraryFolder>& folders, const char* name,
                           std::string* problem) noexcept {
  try {
    std::string first_refusal;
    for (const LibraryFolder& folder : folders) {
      if (folder.empty()) continue;
      const std::string path = folder + "/" + name;
      if (access(path.c_str(), F_OK) != 0) continue;
      if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
      const char* reason = dlerror();
      if (first_refusal.empty() && reason != nullptr) first_refusal = reason;
    }
    if (problem != nullptr) *problem = first_refusal;
  } catch (const std::bad_alloc&) {
    if (problem != nullptr) problem->clear();
  }
  return nullptr;
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(dlsym(library, name));
}

void close_library(LibraryHandle library) { dlclose(library); }

}  // namespace kit
