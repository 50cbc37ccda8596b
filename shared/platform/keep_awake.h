// The machine kept from sleeping while a recording runs, for as long as the
// object lives on the thread that made it: on Windows SetThreadExecutionState
// (the system stays up, the display may go dark; XP has it), natively
// nothing, as a console program has no say in a desktop's sleep.
#pragma once

#include "shared/pinned.h"

namespace kit {

class KeepAwake : Pinned {
 public:
  KeepAwake();
  // The thread's earlier request given back (natively nothing, which is
  // no reason for the header to differ).
  ~KeepAwake();  // NOLINT(performance-trivially-destructible)
};

}  // namespace kit
