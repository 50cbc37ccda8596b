/*
 * Repeats write from the first unwritten byte until none remain.
 */
#include <unistd.h>

#include <cerrno>

#include "shared/write_all.h"

namespace kit {

void write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero ends it too, or the loop might never finish.
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace kit
