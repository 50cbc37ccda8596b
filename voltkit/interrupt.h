// Ctrl-C while an acquisition runs (SIGINT natively, the console's control
// event on Windows): the first one is noted for the acquisition to stop
// itself; a second one ends the program at once, as Ctrl-C usually does.
#pragma once

namespace voltkit {

class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // Whether Ctrl-C has come since the watch began.
  static bool requested();
};

}  // namespace voltkit
