#include <windows.h>

#include "shared/platform/monotonic_clock.h"

namespace kit {

// The performance counter exists on every Windows since 2000; on XP and later
// it never fails.
double monotonic_seconds() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace kit
