// What any thread may see of a running acquisition and do to it: how many
// samples per channel it has so far, and a cancel, which the acquiring
// thread notices between two pieces. A cancel that comes before the start
// stays until the acquisition would start.
#pragma once

#include <atomic>

#include "drivers/nicaiu.h"

namespace wavegrab {

struct AcquisitionWatch {
  std::atomic<bool> cancelled{false};
  std::atomic<int32> samples_per_channel{0};
};

}  // namespace wavegrab
