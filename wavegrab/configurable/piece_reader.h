// Reading a started task in pieces of about 0.1 s of samples each (at
// least one sample): between two pieces the progress is published and a
// cancel is noticed, so that a cancel ends the reading within 0.2 s or one
// sample period, whichever is longer. The one-call form and the piece form
// both read this way.
#pragma once

#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/continuous_reads.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/piece_layout.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

struct PieceSource {
  const RunApi* api = nullptr;
  TaskHandle task = nullptr;
  float64 rate = 0.0;  // as requested: the pieces' size and the time-out's count
  int32 channels = 0;
  int32 samples_per_channel = 0;  // the whole run's, for the texts that count; 0 without end
  ContinuousReads* continuous = nullptr;  // a run without end's, null for a finite one
};

// The most scans one piece reads, a piece's room included.
int32 piece_scans(float64 rate, int32 remaining);

struct PiecesRead {
  int32 scans = 0;         // delivered and in place
  bool timed_out = false;  // the wait ended before every scan was there
  bool ended = false;      // a driver error, a cancel, or a read with nothing in it
  bool gap = false;        // a run without end went on past lost samples after these
};

// Reads `scans` scans, or what arrives within `wait_seconds` (negative: no
// limit), into `layout` and adds them to the watch's count. Every read's
// status enters the chain, a cancel as kCancelled, a read that succeeds
// without a sample as kNoSamples; the wait's own time-out only when
// `time_out_enters` (the one-call form: the acquisition's end), told as the
// whole run's time-out with the samples read and the time. A time-out of a
// read told to wait for ever ends the run as any driver error does.
// The time spent counts as the clock's or as the samples delivered took,
// whichever is more: in a simulation's virtual time only the samples tell.
// A run without end's reads end at a gap, and judge its stalls and overruns
// (ContinuousReads).
PiecesRead read_pieces(const PieceSource& source, const PieceLayout& layout, int32 scans,
                       double wait_seconds, bool time_out_enters, AcquisitionWatch& watch,
                       StepChain& chain);

}  // namespace wavegrab
