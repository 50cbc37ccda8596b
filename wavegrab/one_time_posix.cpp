/*
 * Leaves the single run and the waiting of other callers to std::call_once.
 */
#include "wavegrab/one_time.h"

namespace wavegrab {

void OneTime::run(void (*function)()) { std::call_once(flag_, function); }

}  // namespace wavegrab
