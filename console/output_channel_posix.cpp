/*
 * Sends each piece handed on to the channel's file descriptor, reporting no outcome to the caller.
 */
#include <unistd.h>

#include "console/output_channel.h"
#include "shared/write_all.h"

namespace console {

OutputChannel OutputChannel::standard_output() { return OutputChannel(STDOUT_FILENO); }

void OutputChannel::hand_on(const char* bytes, std::size_t size) const {
  kit::write_all(target_, bytes, size);
}

}  // namespace console
