#include <windows.h>

#include "wavegrab/one_time.h"

namespace wavegrab {

namespace {

constexpr LONG kNotBegun = 0;
constexpr LONG kRunning = 1;
constexpr LONG kDone = 2;

}  // namespace

void OneTime::run(void (*function)()) {
  if (InterlockedCompareExchange(&state_, kRunning, kNotBegun) == kNotBegun) {
    function();
    InterlockedExchange(&state_, kDone);
    return;
  }
  // Another thread is running it: the wait is as long as one driver load.
  // Sleep(1) rather than Sleep(0), which never yields to a running thread of
  // lower priority.
  while (InterlockedCompareExchange(&state_, kDone, kDone) != kDone) Sleep(1);
}

}  // namespace wavegrab
