// Loading a shared library by name at run time and finding its functions.
#pragma once

namespace wavegrab {

using LibraryHandle = void*;  // null: none
using AnyFunction = void (*)();

// The system's own search for `name`; null when it cannot be loaded.
LibraryHandle open_library(const char* name);
// Null when the library has no function of that name.
AnyFunction find_function(LibraryHandle library, const char* name);
void close_library(LibraryHandle library);

}  // namespace wavegrab
