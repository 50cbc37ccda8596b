#include "cli/scan_stream.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "cli/scan_queue.h"
#include "cli/text_parts.h"
#include "shared/platform/worker_thread.h"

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

// What the writes have done; the writer thread's, read by the reads.
struct Writes {
  std::atomic<std::int64_t> rows{0};  // scans whose rows reached the system
  std::atomic<bool> failed{false};
  std::atomic<bool> stopped{false};  // the failure is a stop's doing
  std::int64_t rows_in_file = 0;     // of a split run's file: the writer's own
};

// A file that has met the file system's size limit ends at its last whole
// row: the rows it did not take are taken back, for the next file. False
// for any other failure, or when it holds no row (none would fit).
bool take_back_at_limit(StreamSinks& sinks, Writes& writes, std::size_t& done) {
  if (!sinks.csv_file.at_size_limit()) return false;
  const auto kept = static_cast<std::int64_t>(rows_in(sinks.csv_file));
  if (kept == 0) return false;
  const auto back = static_cast<std::size_t>(writes.rows_in_file - kept);
  sinks.csv.take_back(back);
  done -= back;
  return true;
}

// The rows into the files in turn, each closed and flushed before the next
// begins; false when a file could not be written or begun.
bool write_split(StreamSinks& sinks, const double* values, std::size_t scans, Writes& writes) {
  const FileSplit& split = *sinks.split;
  std::size_t done = 0;
  for (;;) {
    bool next_file = false;
    if (done == scans || sinks.csv_file.failed()) {
      if (sinks.csv_file.flush()) return true;
      if (!take_back_at_limit(sinks, writes, done)) return false;
      next_file = true;
    } else {
      std::size_t take = scans - done;
      if (split.rows_per_file > 0) {
        take = std::min<std::size_t>(
            take, static_cast<std::size_t>(split.rows_per_file - writes.rows_in_file));
      } else {
        const std::uint64_t size = sinks.csv_file.size();
        take = size >= split.bytes_per_file
                   ? 0
                   : sinks.csv.rows_within(values + done * split.channels, take,
                                           split.bytes_per_file - size);
        // A row that no file holds whole still goes somewhere: alone.
        if (take == 0 && writes.rows_in_file == 0) take = 1;
      }
      if (take == 0) {
        next_file = (sinks.csv_file.flush() && sinks.csv_file.replace()) ||
                    take_back_at_limit(sinks, writes, done);
        if (!next_file) return false;
      } else {
        sinks.csv.write_scans(values + done * split.channels, take);
        writes.rows_in_file += static_cast<std::int64_t>(take);
        done += take;
      }
    }
    if (next_file) {
      if (!split.next()) return false;
      writes.rows_in_file = 0;
    }
  }
}

// One piece into the CSV and the picture, handed to the system; `given`
// the scans read up to it.
void write_piece(StreamSinks& sinks, const StreamClock& clock, const QueuedPiece& piece,
                 std::int64_t given, Writes& writes) {
  if (writes.failed) return;
  tell_rows(clock, given, writes.rows, true);
  const auto scans = static_cast<std::size_t>(piece.scans);
  sinks.csv.skip_scans(static_cast<std::uint64_t>(piece.skipped));
  bool written = true;
  if (sinks.split == nullptr) {
    sinks.csv.write_scans(piece.values, scans);
  } else {
    written = write_split(sinks, piece.values, scans, writes);
  }
  if (sinks.plot != nullptr) sinks.plot->add_scans(piece.values, scans);
  // The file takes its name, in place of an earlier one, once rows
  // arrive; a run that ends before leaves that one as it was.
  const bool flushed = written && sinks.csv_file.flush() && sinks.csv_file.replace();
  if (flushed) writes.rows = given;
  tell_rows(clock, given, writes.rows, false);
  if (!flushed) {
    writes.stopped = sinks.rows_to_pipe && clock.stop_soon();
    writes.failed = true;
  }
}

// The writer thread: the queue's pieces in turn, until it is finished.
struct Writer {
  ScanQueue& queue;
  StreamSinks& sinks;
  const StreamClock& clock;
  Writes& writes;
};

void write_queued(void* context) {
  Writer& writer = *static_cast<Writer*>(context);
  QueuedPiece piece;
  std::int64_t given = 0;
  while (writer.queue.next(piece)) {
    given += piece.scans;
    write_piece(writer.sinks, writer.clock, piece, given, writer.writes);
    writer.queue.written(piece);
  }
}

// A line said while the run goes on, where the progress line was.
void tell(StreamSinks& sinks, const std::string& line) {
  if (sinks.notes == nullptr) return;
  sinks.progress.clear();
  report(*sinks.notes, line);
}

}  // namespace

StreamOutcome stream_scans(ScanSource& source, const StreamPlan& plan, StreamSinks& sinks,
                           const StreamClock& clock) {
  const bool queued = plan.queue_pieces > 0;
  const auto scans_per_piece =
      queued ? plan.piece_scans
             : std::max<std::int32_t>(1, kPieceValues / static_cast<std::int32_t>(plan.channels));
  const std::int32_t capacity = scans_per_piece * static_cast<std::int32_t>(plan.channels);
  // The piece written at once, when there is no queue.
  std::vector<double> own(queued ? 0 : static_cast<std::size_t>(capacity));
  ScanQueue queue(static_cast<std::size_t>(capacity), plan.queue_pieces);
  Writes writes;
  Writer writer{queue, sinks, clock, writes};
  kit::WorkerThread thread;
  StreamOutcome outcome;
  if (queued && !thread.start(write_queued, &writer)) {
    outcome.end = StreamEnd::kDriverError;
    outcome.error = "no thread could be started to write the rows";
    return outcome;
  }
  std::int64_t skipped = 0;  // lost since the last piece queued
  bool told_full = false;    // once: the summary has the largest backlog
  for (;;) {
    double wait = kPieceWaitSeconds;
    if (clock.stop_requested()) cancel_for(source, StreamEnd::kInterrupted, outcome);
    if (plan.timeout_seconds >= 0.0 && outcome.end == StreamEnd::kCompleted) {
      // The run's time as Wavegrab counts its whole-run time-out: the
      // clock's or what the scans read took, whichever is more; in a
      // simulation's virtual time only the scans tell.
      const double spent =
          std::max(clock.seconds(), static_cast<double>(outcome.scans + outcome.lost) / plan.rate);
      const double left = plan.timeout_seconds - spent;
      if (left > 0.0) {
        wait = std::min(left, wait);
      } else {
        cancel_for(source, StreamEnd::kTimedOut, outcome);
      }
    }

    double* block = own.data();
    if (queued) {
      block = queue.free_block(false);
      if (block == nullptr && !told_full) {
        tell(sinks,
             "the queue is full: the output is slower than the run; the reads wait "
             "for it, the driver's buffer holding the samples meanwhile");
        told_full = true;
      }
      if (block == nullptr) block = queue.free_block(true);
      if (block == nullptr) {
        outcome.end = StreamEnd::kDriverError;
        outcome.error = "no memory for the queue's first pieces";
        source.cancel();
        break;
      }
    }
    const Piece got = source.read(wait, block, capacity);
    if (queued) {
      queue.push({block, got.scans, got.scans > 0 ? skipped : 0});
    } else if (got.scans > 0) {
      write_piece(sinks, clock, {block, got.scans, skipped}, outcome.scans + got.scans, writes);
    }
    if (got.scans > 0) {
      skipped = 0;
      outcome.scans += got.scans;
    }
    if (writes.failed) {
      cancel_for(source, writes.stopped ? StreamEnd::kInterrupted : StreamEnd::kWriteFailed,
                 outcome);
    }
    // The driver's gap: said at once, the library's own words.
    if (got.lost_after > 0) {
      outcome.lost += got.lost_after;
      skipped += got.lost_after;
      ++outcome.gaps;
      tell(sinks, "warning: " + got.text);
    }
    sinks.progress.update(outcome.scans, clock.seconds());

    // After a cancel of ours, its error is the expected end, not a fault.
    if (got.status < 0 && outcome.end == StreamEnd::kCompleted) {
      outcome.end = StreamEnd::kDriverError;
      outcome.error = got.text;
      outcome.error_status = got.status;
      break;
    }
    if (got.status > 0 && got.lost_after == 0 && outcome.warning.empty()) {
      outcome.warning = got.text;
    }
    if (got.finished || (got.status < 0 && got.scans == 0)) break;
  }
  queue.finish();
  thread.join();
  // The last pieces' write may have failed after the last read.
  if (writes.failed && outcome.end == StreamEnd::kCompleted) {
    outcome.end = writes.stopped ? StreamEnd::kInterrupted : StreamEnd::kWriteFailed;
  }
  sinks.progress.clear();
  outcome.unwritten = outcome.scans - writes.rows;
  outcome.largest_backlog = queue.largest_backlog();
  return outcome;
}

}  // namespace cli
