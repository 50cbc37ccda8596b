// Loading the acquisition driver at run time and finding its functions.
#pragma once

#include <cstddef>

namespace wavegrab {

using LibraryHandle = void*;  // null: none
using AnyFunction = void (*)();

// Room for a library's full path: natively PATH_MAX; on Windows the longest
// path, 32,767 UTF-16 units, at two bytes each in a double-byte ANSI code page.
#ifdef _WIN32
inline constexpr std::size_t kLibraryPathSize = 2 * 32768;
#else
inline constexpr std::size_t kLibraryPathSize = 4096;
#endif

// Loads `name` from where the system keeps such libraries, else from the
// folder of the file that holds this code; never from the current directory
// or PATH. Null when neither has it.
LibraryHandle open_driver_library(const char* name);
// The full path of the file `library` was loaded from, NUL-terminated (on
// Windows in the process's ANSI code page, '?' for each character it lacks);
// false when the system does not tell or it does not fit into `size` bytes.
bool library_path(LibraryHandle library, char* path, std::size_t size);
// Null when the library has no function of that name.
AnyFunction find_function(LibraryHandle library, const char* name);
#ifndef _WIN32
// On Windows a driver, once loaded, stays for the process's lifetime (see
// dynamic_library_win32.cpp), so only here is it ever released.
void close_library(LibraryHandle library);
#endif

}  // namespace wavegrab
