// Natively: all of a text to a file descriptor, the rest again after a
// write that takes a part, again after a signal's interruption. A failed
// write ends it: for the kit's console output and traces a reader that has
// gone or a full disk is no fault of the writer's.
#pragma once

#include <cstddef>

namespace kit {

void write_all(int fd, const char* bytes, std::size_t size);

}  // namespace kit
