/*
 * Catches SIGINT while a watch lives: the handler only sets a flag that requested() polls, and the
 * destructor puts the earlier action back.
 */
#include <signal.h>

#include "voltkit/interrupt.h"

namespace voltkit {

namespace {

volatile sig_atomic_t interrupted = 0;
struct sigaction previous {};

void note_interrupt(int) { interrupted = 1; }

}  // namespace

// SA_RESETHAND gives the second Ctrl-C the default action back.
InterruptWatch::InterruptWatch() {
  // Cleared before the handler is installed, so an early Ctrl-C is not lost.
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, &previous);
}

InterruptWatch::~InterruptWatch() { sigaction(SIGINT, &previous, nullptr); }

bool InterruptWatch::requested() { return interrupted != 0; }

}  // namespace voltkit
