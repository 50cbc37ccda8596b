// Loading the acquisition driver at run time; its functions are found and
// it is closed through shared/platform/library_loader.h.
#pragma once

#include <cstddef>

#include "shared/platform/library_loader.h"

namespace wavegrab {

using kit::AnyFunction;
using kit::LibraryHandle;

// Room for a library's full path: natively PATH_MAX; on Windows the longest
// path, 32,767 UTF-16 units, at two bytes each in a double-byte ANSI code page.
#ifdef _WIN32
inline constexpr std::size_t kLibraryPathSize = 2 * 32768;
#else
inline constexpr std::size_t kLibraryPathSize = 4096;
#endif

// Loads `name` from where the system keeps such libraries, else from the
// folder of the file that holds this code; never from the current directory
// or PATH. Null when neither has it. On Windows a driver, once loaded, stays
// for the process's lifetime (see dynamic_library_win32.cpp), so only
// natively is it ever closed.
LibraryHandle open_driver_library(const char* name);
// The full path of the file `library` was loaded from, NUL-terminated (on
// Windows in the process's ANSI code page, '?' for each character it lacks);
// false when the system does not tell or it does not fit into `size` bytes.
bool library_path(LibraryHandle library, char* path, std::size_t size);

}  // namespace wavegrab
