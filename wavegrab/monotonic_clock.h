// Seconds on a clock that only moves forward, for how long an acquisition
// has run. (The C++ library's steady clock of the win32 thread model is not
// one on every Windows the kit supports.)
#pragma once

namespace wavegrab {

double monotonic_seconds();

}  // namespace wavegrab
