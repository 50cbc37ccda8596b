#include <windows.h>

#include <cstdint>
#include <string>

#include "cli/exit_status.h"
#include "cli/interrupt.h"
#include "cli/standard_error.h"
#include "cli/stop_text.h"
#include "cli/text_parts.h"
#include "shared/platform/first_call_lock.h"
#include "shared/platform/monotonic_clock.h"

namespace cli {

namespace {

// How long a write may still be under way after a stop.
constexpr DWORD kWriteGraceMs = 200;
constexpr DWORD kLookMs = 10;

// Milliseconds on the monotonic clock, as a count that wraps: differences of
// two readings are right across the wrap.
DWORD now_ms() {
  return static_cast<DWORD>(static_cast<std::uint64_t>(kit::monotonic_seconds() * 1e3));
}

// What the handler and the write watch share with the program's thread.
struct Shared {
  kit::FirstCallLock lock;
  bool ready = false;  // the handler set, at the first watch
  bool watching = false;
  int first_stop = 0;  // its exit status
  DWORD stopped_at = 0;
  std::int64_t samples = 0;
  std::int64_t read = 0;
  std::int64_t written = 0;
  bool writing = false;
  DWORD writing_since = 0;
};

Shared shared;

class Locked {
 public:
  Locked() { shared.lock.lock(); }
  ~Locked() { shared.lock.unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// A thread blocked in WriteFile cannot be cancelled before Vista: once a
// write has been under way for the grace time after the stop, the line is
// written and the process ended where it is (no exit code of the run-time
// runs: the blocked thread holds the output's lock).
DWORD WINAPI watch_writes(void*) {
  for (;;) {
    Sleep(kLookMs);
    std::string line;
    int status = 0;
    {
      const Locked locked;
      if (!shared.watching) return 0;
      const DWORD now = now_ms();
      const DWORD since_stop = now - shared.stopped_at;
      const DWORD since_write = now - shared.writing_since;
      if (!shared.writing || since_stop < kWriteGraceMs || since_write < kWriteGraceMs) continue;
      status = shared.first_stop;
      line = stop_text(status, shared.read, shared.samples, shared.read - shared.written);
    }
    // Over the progress line, which is never longer.
    StandardError errors;
    errors.write("\r");
    report(errors, line);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  }
}

// The system runs this on a thread of its own. FALSE hands the event on to
// the default handler, which ends the process.
BOOL WINAPI note_stop(DWORD event) {
  int status = 0;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    status = kExitInterrupted;
  } else if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT ||
             event == CTRL_SHUTDOWN_EVENT) {
    status = kExitTerminated;
  } else {
    return FALSE;
  }
  {
    const Locked locked;
    if (!shared.watching || shared.first_stop != 0) return FALSE;
    shared.first_stop = status;
    shared.stopped_at = now_ms();
  }
  const HANDLE watcher = CreateThread(nullptr, 0, watch_writes, nullptr, 0, nullptr);
  if (watcher != nullptr) CloseHandle(watcher);
  if (status == kExitInterrupted) return TRUE;
  // After a close, logoff or shutdown event the system ends the process as
  // soon as this returns: the run ends it first, with its status.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

// The handler stays registered once set: under wine the handlers run with
// the console's lock held, so removing one while a close event's handler
// waits would never return.
InterruptWatch::InterruptWatch(std::int64_t samples, bool) {
  if (!shared.ready) {
    SetConsoleCtrlHandler(note_stop, TRUE);
    shared.ready = true;
  }
  const Locked locked;
  shared.watching = true;
  shared.first_stop = 0;
  shared.samples = samples;
  shared.read = shared.written = 0;
  shared.writing = false;
}

InterruptWatch::~InterruptWatch() {
  const Locked locked;
  shared.watching = false;
}

bool InterruptWatch::requested() { return stop_status() != 0; }

bool InterruptWatch::requested_within(double seconds) {
  for (DWORD waited = 0; !requested() && waited < seconds * 1000; waited += kLookMs) {
    Sleep(kLookMs);
  }
  return requested();
}

int InterruptWatch::stop_status() {
  const Locked locked;
  return shared.first_stop;
}

void InterruptWatch::note_rows(std::int64_t read, std::int64_t written, bool writing) {
  const Locked locked;
  shared.read = read;
  shared.written = written;
  if (writing && !shared.writing) shared.writing_since = now_ms();
  shared.writing = writing;
}

}  // namespace cli
