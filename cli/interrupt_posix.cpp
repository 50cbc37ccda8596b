#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "cli/interrupt.h"

namespace cli {

namespace {

constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t first_stop = 0;  // its exit status, 128 + the signal
struct sigaction previous[sizeof kStops / sizeof kStops[0]];
// The pipe on standard output, -1 for none, and its status flags as found.
int pipe_descriptor = -1;
int pipe_flags = 0;

void note_stop(int signal) {
  const int saved = errno;
  if (first_stop != 0) {
    // The signal's own action, which ends the program, once this returns.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    raise(signal);
  } else {
    first_stop = 128 + signal;
    // A write waiting for the reader returns now, with what it has taken.
    if (pipe_descriptor >= 0) fcntl(pipe_descriptor, F_SETFL, pipe_flags | O_NONBLOCK);
  }
  errno = saved;
}

}  // namespace

InterruptWatch::InterruptWatch(std::int64_t, bool rows_to_pipe) {
  first_stop = 0;
  pipe_descriptor = -1;
  if (rows_to_pipe) {
    pipe_flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (pipe_flags != -1) pipe_descriptor = STDOUT_FILENO;
  }
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // One stop at a time: the second waits until the first is noted.
  for (const int stop : kStops) sigaddset(&action.sa_mask, stop);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < sizeof kStops / sizeof kStops[0]; ++i) {
    sigaction(kStops[i], &action, &previous[i]);
  }
}

InterruptWatch::~InterruptWatch() {
  for (std::size_t i = 0; i < sizeof kStops / sizeof kStops[0]; ++i) {
    sigaction(kStops[i], &previous[i], nullptr);
  }
  // Whoever writes to the pipe next finds it as it was.
  if (pipe_descriptor >= 0) fcntl(pipe_descriptor, F_SETFL, pipe_flags);
}

bool InterruptWatch::requested() { return first_stop != 0; }

int InterruptWatch::stop_status() { return first_stop; }

bool InterruptWatch::requested_within(double seconds) {
  constexpr long kLookNanoseconds = 10000000;
  const timespec look{0, kLookNanoseconds};
  for (double waited = 0.0; !requested() && waited < seconds; waited += 1e-9 * kLookNanoseconds) {
    nanosleep(&look, nullptr);
  }
  return requested();
}

// Natively nothing watches the writes: the pipe made non-blocking ends them.
void InterruptWatch::note_rows(std::int64_t, std::int64_t, bool) {}

}  // namespace cli
