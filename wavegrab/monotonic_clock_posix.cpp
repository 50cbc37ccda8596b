/*
 * Reads the steady clock as seconds; only the difference between two readings has a meaning.
 */
#include <chrono>

#include "wavegrab/monotonic_clock.h"

namespace wavegrab {

double monotonic_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace wavegrab
