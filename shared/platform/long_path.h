// Windows paths for the system's wide file functions, at any length.
#pragma once

#include <memory>

namespace kit {

// A NUL-terminated wide path on the heap; null when memory ran out.
using WidePath = std::unique_ptr<wchar_t[]>;

// `path` in a form that CreateFileW and LoadLibraryExW take whatever its
// length: as it is while its absolute form is shorter than MAX_PATH, or when
// it already starts with \\?\ or \\.\; beyond, absolute and normalised
// (GetFullPathNameW) behind the \\?\ prefix (\\?\UNC\ for a share), the one
// form the system takes past MAX_PATH on every version without a long-path
// manifest. Null when memory runs out or the system cannot make the path
// absolute.
WidePath long_path_form(const wchar_t* path);

}  // namespace kit
