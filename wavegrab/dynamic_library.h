// Loading the acquisition driver at run time and finding its functions.
#pragma once

#include <cstddef>

namespace wavegrab {

using LibraryHandle = void*;  // null: none
using AnyFunction = void (*)();

// Room for a library's full path on either platform.
inline constexpr std::size_t kLibraryPathSize = 4096;

// Loads `name` from where the system keeps such libraries, else from the
// folder of the file that holds this code; never from the current directory
// or PATH. Null when neither has it.
LibraryHandle open_driver_library(const char* name);
// The full path of the file `library` was loaded from, NUL-terminated; false
// when the system does not tell or it does not fit into `size` bytes.
bool library_path(LibraryHandle library, char* path, std::size_t size);
// Null when the library has no function of that name.
AnyFunction find_function(LibraryHandle library, const char* name);
#ifndef _WIN32
// On Windows a driver, once loaded, stays for the process's lifetime (see
// dynamic_library_win32.cpp), so only here is it ever released.
void close_library(LibraryHandle library);
#endif

// `folder`, one `separator` and `name` into `path`; false when they do not
// fit into `size` bytes.
bool join_path(const char* folder, std::size_t folder_length, char separator, const char* name,
               char* path, std::size_t size);

}  // namespace wavegrab
