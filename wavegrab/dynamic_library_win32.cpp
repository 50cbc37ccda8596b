#include <windows.h>

#include "dynamic_library.h"

namespace wavegrab {

LibraryHandle open_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(LoadLibraryA(name));
}

AnyFunction find_function(LibraryHandle library, const char* name) {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(LibraryHandle library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace wavegrab
