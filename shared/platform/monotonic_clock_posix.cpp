#include <time.h>

#include "shared/platform/monotonic_clock.h"

namespace kit {

// CLOCK_MONOTONIC exists on every system the kit builds on; it cannot fail.
double monotonic_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace kit
