// Seconds on a clock that only moves forward, for how long something has run:
// a change of the wall clock moves neither a progress line, a time-out nor a
// simulated acquisition. The kit's one clock: the performance counter on
// Windows (the C++ library's steady clock of the win32 thread model is not
// monotonic on every Windows the kit supports), CLOCK_MONOTONIC elsewhere,
// the clock a POSIX condition wait can be told to count on.
#pragma once

namespace kit {

double monotonic_seconds();

}  // namespace kit
