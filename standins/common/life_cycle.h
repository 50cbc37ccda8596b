// A stand-in's life: open from its load until teardown, which comes at unload
// (FreeLibrary, dlclose), once the host's calls have returned, and natively at
// process exit while other threads may still be calling. Teardown marks the
// simulation closed, wakes calls that sleep, waits until the calls in flight
// have left and frees the state; a call that comes later does nothing but
// return its error. That serves process exit, where the code stays mapped; a
// thread woken by an unload would return into unmapped code, so the host must
// not unload while its threads call. On Windows process exit does no
// teardown: the other threads are gone and the system takes the memory back.
// The hooks of shared/platform/module_hooks.h (life_cycle.cpp) are its load,
// unload, thread ends and, natively, fork().
#pragma once

#include "shared/pinned.h"

namespace standin {

// Defined by each stand-in: frees its simulation's state. Called once, with
// the module's lock held and no call in flight.
void release_simulation();

// With the module's lock held: teardown has begun.
bool closing();

// A call that may leave the lock (a read that sleeps): teardown waits for it.
class CallInFlight : kit::Pinned {
 public:
  CallInFlight();
  ~CallInFlight();

  // false: the simulation is closed and the call must touch none of its state.
  bool open() const { return open_; }

 private:
  bool open_;
};

}  // namespace standin
