// Ctrl-C while an acquisition runs (SIGINT natively, the console's control
// event on Windows): the first one is noted for the acquisition to stop
// itself; a second one ends the program at once, as Ctrl-C usually does.
#pragma once

#include "shared/pinned.h"

namespace voltkit {

class InterruptWatch : kit::Pinned {
 public:
  InterruptWatch();
  ~InterruptWatch();

  // Whether Ctrl-C has come since the watch began.
  static bool requested();
};

}  // namespace voltkit
