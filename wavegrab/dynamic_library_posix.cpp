#include <dlfcn.h>

#include "dynamic_library.h"

namespace wavegrab {

// Without a path the search also takes this library's own runpath ($ORIGIN),
// so a driver beside the library is found.
LibraryHandle open_library(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(dlsym(library, name));
}

void close_library(LibraryHandle library) { dlclose(library); }

}  // namespace wavegrab
