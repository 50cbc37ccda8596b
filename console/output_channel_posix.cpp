#include <unistd.h>

#include <cerrno>

#include "console/output_channel.h"

namespace console {

OutputChannel OutputChannel::standard_output() { return OutputChannel(STDOUT_FILENO); }

void OutputChannel::hand_on(const char* bytes, std::size_t size) const {
  while (size > 0) {
    const ssize_t written = ::write(target_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace console
