#include <windows.h>

#include "voltkit/stopwatch.h"

namespace voltkit {

// GetTickCount is XP's monotonic clock (GetTickCount64 is Vista's); the
// difference of two readings is right across its wrap after 49.7 days.
Stopwatch::Stopwatch() : start_(GetTickCount()) {}

double Stopwatch::seconds() const {
  const DWORD elapsed = GetTickCount() - static_cast<DWORD>(start_);
  return static_cast<double>(elapsed) * 1e-3;
}

}  // namespace voltkit
