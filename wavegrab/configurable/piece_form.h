// The piece-by-piece form on a held acquisition: open (the task created,
// configured and started), read (the next scans, interleaved by scan,
// straight into the caller's piece: the kit keeps no samples of its own),
// and close (stop and clear).
#pragma once

#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/tracked_acquisition.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

// On a new acquisition, by its settings. A failed open clears its task at
// once; the run has then ended, and every read hands back what it ended with.
ErrorRecord open_pieces(TrackedAcquisition& acquisition, const RunApi& api);

// An open refused before its task was made (its arguments, the driver, no
// memory) has ended the run as well: every read hands back the refusal, and
// the acquisition starts no other run. Nothing for a record without an
// error, or a run that has ended already.
void end_refused_open(TrackedAcquisition& acquisition, const ErrorRecord& refusal);

struct PieceRead {
  ErrorRecord record;
  int32 scans = 0;
  bool finished = false;
};

// Whole scans into `data`, at most `capacity` values of them and no more
// than remain; returns when they are there or `wait_seconds` are over
// (negative: no limit), a wait that ends early being no error.
PieceRead read_next_piece(TrackedAcquisition& acquisition, double wait_seconds, float64* data,
                          int32 capacity);

// Stops and clears the task, if there is one (DriverTask::close).
ErrorRecord close_pieces(TrackedAcquisition& acquisition);

}  // namespace wavegrab
