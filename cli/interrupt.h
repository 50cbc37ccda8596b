// A stop while an acquisition runs: Ctrl-C (SIGINT natively, the console's
// Ctrl-C or Ctrl-Break event on Windows), SIGTERM, SIGHUP, and on Windows a
// console close, logoff or shutdown event. The first one is noted, with the
// status it ends the tool with (130, 143, 129), for the acquisition to stop
// itself; a second one ends the program at once, as such a stop usually
// does.
//
// A reader of the CSV that has stopped reading must not hold the stop up:
// natively the stop makes a pipe on standard output non-blocking, so that a
// write waiting for room returns, and the rows it did not take are counted;
// on Windows a write cannot be cancelled on XP, so a write still under way
// 0.2 s after the stop ends the process with the stop's status, after the
// line that says how many rows were not written.
#pragma once

#include <cstdint>

#include "shared/pinned.h"

namespace cli {

class InterruptWatch : kit::Pinned {
 public:
  // `samples`: of the run, for the line; `rows_to_pipe`: the CSV goes to
  // standard output and that is a pipe.
  InterruptWatch(std::int64_t samples, bool rows_to_pipe);
  ~InterruptWatch();

  // Whether a stop has come since the watch began.
  static bool requested();
  // The first stop's exit status; 0 before one has come.
  static int stop_status();
  // Whether a stop has come, waiting for one up to `seconds`.
  static bool requested_within(double seconds);
  // Told before the CSV gets rows (`writing`) and after: the rows read so
  // far and those the system has taken.
  static void note_rows(std::int64_t read, std::int64_t written, bool writing);
};

}  // namespace cli
