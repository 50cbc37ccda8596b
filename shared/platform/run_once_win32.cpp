#include <windows.h>

#include "shared/platform/run_once.h"

namespace kit {

namespace {

constexpr LONG kNotBegun = 0;
constexpr LONG kRunning = 1;
constexpr LONG kDone = 2;

// True for the one caller that is to run the function; false for every
// other, once that run has ended.
bool begin(LONG* state) {
  if (InterlockedCompareExchange(state, kRunning, kNotBegun) == kNotBegun) return true;
  // Another thread is running it: the wait is as long as one driver load.
  // Sleep(1) rather than Sleep(0), which never yields to a running thread of
  // lower priority.
  while (InterlockedCompareExchange(state, kDone, kDone) != kDone) Sleep(1);
  return false;
}

void end(LONG* state) { InterlockedExchange(state, kDone); }

}  // namespace

void RunOnce::run(void (*function)()) {
  if (!begin(&state_)) return;
  function();
  end(&state_);
}

void RunOnce::run(void (*function)(void* context), void* context) {
  if (!begin(&state_)) return;
  function(context);
  end(&state_);
}

}  // namespace kit
