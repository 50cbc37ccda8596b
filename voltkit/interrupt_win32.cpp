#include <windows.h>

#include "voltkit/interrupt.h"

namespace voltkit {

namespace {

volatile LONG interrupted = 0;

// The system runs this on a thread of its own. FALSE hands the event on to
// the default handler, which ends the process.
BOOL WINAPI note_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  return InterlockedExchange(&interrupted, 1) == 0 ? TRUE : FALSE;
}

}  // namespace

InterruptWatch::InterruptWatch() {
  InterlockedExchange(&interrupted, 0);
  SetConsoleCtrlHandler(note_interrupt, TRUE);
}

InterruptWatch::~InterruptWatch() { SetConsoleCtrlHandler(note_interrupt, FALSE); }

bool InterruptWatch::requested() { return InterlockedCompareExchange(&interrupted, 0, 0) != 0; }

}  // namespace voltkit
