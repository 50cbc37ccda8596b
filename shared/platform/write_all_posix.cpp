/*
 * Repeats write(2) until the descriptor has taken every byte or a write fails.
 */
#include <unistd.h>

#include <cerrno>

#include "shared/platform/write_all.h"

namespace kit {

WriteTarget standard_output() { return STDOUT_FILENO; }

WriteTarget standard_error() { return STDERR_FILENO; }

bool write_all(WriteTarget target, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(target, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // A result of 0 also ends it, or the loop might never finish.
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace kit
