#include "console/output_channel.h"

namespace console {

OutputChannel OutputChannel::standard_output() { return OutputChannel(stdout); }

void OutputChannel::hand_on(const char* bytes, std::size_t size) const {
  if (size == 0) return;
  std::fwrite(bytes, 1, size, target_);
  std::fflush(target_);
}

}  // namespace console
