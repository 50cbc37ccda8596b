// What the simulated DAQ-2204 converts on a channel: a triangle wave per
// channel, stepped once per reading and quantised to the 12-bit codes of the
// ±10 V range. Basic double arithmetic only, so every platform (and a client
// in another language) gets the same bits.
#pragma once

#include <cstdint>

namespace d2ksim {

inline constexpr unsigned kChannelCount = 64;

// The voltage of the reading with the given index (0 for the first reading of
// the channel) on `channel` (0..63).
double simulated_reading(unsigned channel, std::uint64_t reading_index);

}  // namespace d2ksim
