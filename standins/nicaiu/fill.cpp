/*
 * Computes each sample from its channel, absolute number and rate, and stores it at the place the
 * layout asks for.
 */
#include "standins/nicaiu/fill.h"

#include <cstddef>

#include "standins/nicaiu/simulated_waveform.h"

namespace nisim {

void fill_samples(const std::vector<FillChannel>& channels, double rate, std::uint64_t first,
                  std::uint64_t count, std::uint32_t fill_mode, double* out) {
  const std::size_t n = channels.size();
  for (std::size_t c = 0; c < n; ++c) {
    const FillChannel& ch = channels[c];
    for (std::uint64_t i = 0; i < count; ++i) {
      // With 2 channels and count 3, channel 1's sample 0 goes to index 3 by channel, 1 by scan.
      const auto at = static_cast<std::size_t>(fill_mode == 0 ? c * count + i : i * n + c);
      out[at] = simulated_sample(ch.index, first + i, rate, -ch.range, ch.range);
    }
  }
}

}  // namespace nisim
