// All of a text to a file, a pipe or a console: the rest again after a write
// that takes a part, natively again after a signal's interruption. On
// Windows a handle written with WriteFile (the C run-time's text mode would
// convert console writes through its own locale, which wine shows garbled,
// and cost a pass of its own), natively a file descriptor written with
// write(2): the caller's buffer is the only one.
#pragma once

#include <cstddef>

namespace kit {

#ifdef _WIN32
using WriteTarget = void*;  // a HANDLE, without all of <windows.h>
#else
using WriteTarget = int;  // a file descriptor
#endif

WriteTarget standard_output();
WriteTarget standard_error();

// A failed write (a reader that has gone away, a full disk, no target at
// all) ends it: false when the target has not taken every byte.
bool write_all(WriteTarget target, const char* bytes, std::size_t size);

}  // namespace kit
