// One acquisition streamed from its source to the CSV and the picture: each
// piece is written and flushed as it arrives, so memory does not grow with
// the run; the progress line follows; a stop (Ctrl-C), the time-out or a
// failed write cancel the run, whose scans read so far stay written. After
// a stop, rows that a pipe's reader does not take are counted, not a
// failure: the stop has ended the reading, or the reader has gone with it.
//
// A run without end writes on a thread of its own instead, through a queue
// of bounded length (scan_queue.h): a file that is slow for a while holds
// up no read, so the driver's buffer does not overflow. When the queue
// fills all the same, that is said and the reads wait for room: the
// driver's buffer then takes the samples, and should it overflow, the
// library's overrun setting ends the run or goes on after the gap, whose
// scans the time column jumps over. (In a simulation's virtual time the
// device waits with the reads, and nothing is lost.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "cli/csv_writer.h"
#include "cli/output_file.h"
#include "cli/progress_line.h"
#include "cli/scan_source.h"
#include "cli/svg_plot.h"
#include "cli/text_sink.h"

namespace cli {

struct StreamPlan {
  std::size_t channels;
  std::int32_t samples;
  double rate;             // scans per second
  double timeout_seconds;  // negative: no limit
  // The writer thread's queue in pieces of `piece_scans` scans; 0 pieces:
  // each piece written as it arrives, by the reads' own thread.
  std::size_t queue_pieces = 0;
  std::int32_t piece_scans = 0;
};

// A run's CSV in files one after another: the next one begins after
// `rows_per_file` rows, or (0 rows) before the row that would take the file
// past `bytes_per_file` bytes.
struct FileSplit {
  std::size_t channels;
  std::int64_t rows_per_file;
  std::uint64_t bytes_per_file;
  // Closes the file, whole and in place, and opens the next with its
  // header: false when either fails (the file's problem() says why).
  std::function<bool()> next;
};

struct StreamSinks {
  OutputFile& csv_file;
  CsvWriter& csv;
  SvgPlot* plot;  // null: no picture
  ProgressLine& progress;
  bool rows_to_pipe;  // the CSV goes to a pipe's reader
  // Lines said while the run goes on (a gap); null: none said.
  TextSink* notes = nullptr;
  FileSplit* split = nullptr;  // null: one file
};

struct StreamClock {
  std::function<double()> seconds;       // since the run began
  std::function<bool()> stop_requested;  // a stop (Ctrl-C) has come
  // Whether one has come or comes within a moment: a reader that leaves with
  // a Ctrl-C may break the pipe before the Ctrl-C reaches the tool.
  std::function<bool()> stop_soon;
  // Told, if set, before rows go to the CSV (writing) and after: the rows
  // read so far and those that reached the system.
  std::function<void(std::int64_t read, std::int64_t written, bool writing)> rows;
};

enum class StreamEnd {
  kCompleted,
  kInterrupted,
  kTimedOut,
  kDriverError,
  kWriteFailed,
};

struct StreamOutcome {
  StreamEnd end = StreamEnd::kCompleted;
  std::int64_t scans = 0;
  std::int64_t unwritten = 0;  // rows of the scans that did not reach the CSV
  std::string error;           // the driver's text, for kDriverError
  std::int32_t error_status = 0;
  std::string warning;    // the first warning's text, if any
  std::int64_t lost = 0;  // scans lost in the driver's gaps
  std::int64_t gaps = 0;
  std::int64_t largest_backlog = 0;  // scans the queue held at most
};

// Values a piece holds at most; with the short waits it keeps memory small.
inline constexpr std::int32_t kPieceValues = 65536;
// Longest wait for a piece: Ctrl-C and the progress line answer within it.
inline constexpr double kPieceWaitSeconds = 0.1;

StreamOutcome stream_scans(ScanSource& source, const StreamPlan& plan, StreamSinks& sinks,
                           const StreamClock& clock);

}  // namespace cli
