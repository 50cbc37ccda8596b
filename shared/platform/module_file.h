// The files a process's modules were loaded from: the folder of the library
// the calling code is linked into, where a library of the kit finds a
// companion placed beside it, and the full path of a library loaded at run
// time, to name it in a status. On Windows also a library kept loaded for
// the process's lifetime.
#pragma once

#include <cstddef>

#include "shared/platform/library_loader.h"

namespace kit {

// Room for a library's full path: natively PATH_MAX; on Windows the longest
// path, 32,767 UTF-16 units, at two bytes each in a double-byte ANSI code page.
#ifdef _WIN32
inline constexpr std::size_t kLibraryPathSize = 2 * 32768;
#else
inline constexpr std::size_t kLibraryPathSize = 4096;
#endif

// "" when the system does not tell.
LibraryFolder this_library_folder();

// The full path of the file `library` was loaded from, NUL-terminated (on
// Windows in the process's ANSI code page, '?' for each character it lacks);
// false when the system does not tell or it does not fit into `size` bytes.
bool library_file_path(LibraryHandle library, char* path, std::size_t size);

#ifdef _WIN32
// `library`, kept loaded until the process ends: for a library that may not
// release it (no loader call may run in DllMain), so that every later load
// of its user reuses the same module and no load cycle adds anything. Should
// pinning fail, the load's reference keeps it loaded just the same.
LibraryHandle pin_library(LibraryHandle library);
#endif

}  // namespace kit
