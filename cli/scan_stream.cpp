#include "cli/scan_stream.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

// Why the run is cancelled, once: the first reason stays.
void cancel_for(ScanSource& source, StreamEnd reason, StreamOutcome& outcome) {
  if (outcome.end != StreamEnd::kCompleted) return;
  source.cancel();
  outcome.end = reason;
}

void tell_rows(const StreamClock& clock, std::int64_t read, std::int64_t written, bool writing) {
  if (clock.rows) clock.rows(read, written, writing);
}

}  // namespace

StreamOutcome stream_scans(ScanSource& source, const StreamPlan& plan, StreamSinks& sinks,
                           const StreamClock& clock) {
  const auto scans_per_piece =
      std::max<std::int32_t>(1, kPieceValues / static_cast<std::int32_t>(plan.channels));
  const std::int32_t capacity = scans_per_piece * static_cast<std::int32_t>(plan.channels);
  std::vector<double> piece(static_cast<std::size_t>(capacity));
  StreamOutcome outcome;
  std::int64_t written = 0;  // scans whose rows reached the system
  for (;;) {
    double wait = kPieceWaitSeconds;
    if (clock.stop_requested()) cancel_for(source, StreamEnd::kInterrupted, outcome);
    if (plan.timeout_seconds >= 0.0 && outcome.end == StreamEnd::kCompleted) {
      // The run's time as Wavegrab counts its whole-run time-out: the
      // clock's or what the scans read took, whichever is more; in a
      // simulation's virtual time only the scans tell.
      const double spent =
          std::max(clock.seconds(), static_cast<double>(outcome.scans) / plan.rate);
      const double left = plan.timeout_seconds - spent;
      if (left > 0.0) {
        wait = std::min(left, wait);
      } else {
        cancel_for(source, StreamEnd::kTimedOut, outcome);
      }
    }

    const Piece got = source.read(wait, piece.data(), capacity);
    if (got.scans > 0) {
      const auto scans = static_cast<std::size_t>(got.scans);
      tell_rows(clock, outcome.scans + got.scans, written, true);
      sinks.csv.write_scans(piece.data(), scans);
      if (sinks.plot != nullptr) sinks.plot->add_scans(piece.data(), scans);
      outcome.scans += got.scans;
      // The file takes its name, in place of an earlier one, once rows
      // arrive; a run that ends before leaves that one as it was.
      const bool flushed = sinks.csv_file.flush() && sinks.csv_file.replace();
      if (flushed) written = outcome.scans;
      tell_rows(clock, outcome.scans, written, false);
      if (!flushed) {
        const bool stopped = sinks.rows_to_pipe && clock.stop_soon();
        cancel_for(source, stopped ? StreamEnd::kInterrupted : StreamEnd::kWriteFailed, outcome);
      }
    }
    sinks.progress.update(outcome.scans, clock.seconds());

    // After a cancel of ours, its error is the expected end, not a fault.
    if (got.status < 0 && outcome.end == StreamEnd::kCompleted) {
      outcome.end = StreamEnd::kDriverError;
      outcome.error = got.text;
      break;
    }
    if (got.status > 0 && outcome.warning.empty()) outcome.warning = got.text;
    if (got.finished || (got.status < 0 && got.scans == 0)) break;
  }
  sinks.progress.clear();
  outcome.unwritten = outcome.scans - written;
  return outcome;
}

}  // namespace cli
