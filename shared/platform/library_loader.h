// Opening a library the kit binds at run time, finding its functions,
// closing it. Always by full path: given a bare name, the system's search
// would also try the current directory (on Windows PATH too). In which
// folders, and in which order, is each caller's to say.
#pragma once

#include <string>
#include <vector>

namespace kit {

using LibraryHandle = void*;     // null: none
using AnyFunction = void (*)();  // the type any function may be cast from and to

#ifdef _WIN32
using LibraryFolder = std::wstring;  // wide: any folder name, not only the code page's
#else
using LibraryFolder = std::string;
#endif

// `name` (ASCII) from the first of `folders` whose file of that name loads;
// an empty folder is skipped. Null when none does. Natively `problem`, unless
// null, then holds the loader's first refusal of a file that is there (""
// when no folder holds the file); on Windows it is left alone and the last
// try's error is GetLastError's.
LibraryHandle open_library(const std::vector<LibraryFolder>& folders, const char* name,
                           std::string* problem) noexcept;
// Null when the library has no function of that name.
AnyFunction find_function(LibraryHandle library, const char* name);
void close_library(LibraryHandle library);

#ifdef _WIN32
// Where the system's own libraries are (on 64-bit Windows a 32-bit process is
// shown its 32-bit system folder); "" when the system does not tell.
LibraryFolder system_library_folder();
#endif

}  // namespace kit
