// What any thread may see of a running acquisition and do to it: how many
// samples per channel it has read and lost so far, the gaps a run without
// end went on past, and a cancel, which the acquiring thread notices between
// two pieces. A cancel that comes before the start stays until the
// acquisition would start. The counts are per channel; each value is whole
// when read, but a gap's values may belong to successive gaps when read
// while gaps come (gap_count is stored last).
#pragma once

#include <atomic>
#include <cstdint>

#include "drivers/nicaiu.h"

namespace wavegrab {

struct AcquisitionWatch {
  std::atomic<bool> cancelled{false};
  std::atomic<std::uint64_t> samples_read{0};
  std::atomic<std::uint64_t> samples_lost{0};
  std::atomic<std::uint64_t> gap_count{0};
  std::atomic<std::uint64_t> last_gap_sample{0};  // the samples read before it
  std::atomic<std::uint64_t> last_gap_lost{0};
  std::atomic<double> last_gap_seconds{0.0};  // the restart's dead time
};

// Read by other threads while the acquiring one stores: never a lock, also
// on 32-bit Windows.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<double>::is_always_lock_free);

// A count of the watch's as the settings give numbers: exact to 2^53.
template <std::atomic<std::uint64_t> AcquisitionWatch::*count>
double watched_count(const AcquisitionWatch& watch) {
  return static_cast<double>((watch.*count).load());
}

}  // namespace wavegrab
