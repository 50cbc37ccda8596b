// One acquisition streamed from its source to the CSV and the picture: each
// piece is written and flushed as it arrives, so memory does not grow with
// the run; the progress line follows; Ctrl-C, the time-out or a failed write
// cancel the run, whose scans read so far stay written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "voltkit/csv_writer.h"
#include "voltkit/output_file.h"
#include "voltkit/progress_line.h"
#include "voltkit/scan_source.h"
#include "voltkit/svg_plot.h"

namespace voltkit {

struct StreamPlan {
  std::size_t channels;
  std::int32_t samples;
  double rate;             // scans per second
  double timeout_seconds;  // negative: no limit
};

struct StreamSinks {
  OutputFile& csv_file;
  CsvWriter& csv;
  SvgPlot* plot;  // null: no picture
  ProgressLine& progress;
};

struct StreamClock {
  std::function<double()> seconds;       // since the run began
  std::function<bool()> stop_requested;  // Ctrl-C has come
};

enum class StreamEnd { kCompleted, kInterrupted, kTimedOut, kDriverError, kWriteFailed };

struct StreamOutcome {
  StreamEnd end = StreamEnd::kCompleted;
  std::int64_t scans = 0;
  std::string error;    // the driver's text, for kDriverError
  std::string warning;  // the first warning's text, if any
};

// Values a piece holds at most; with the short waits it keeps memory small.
inline constexpr std::int32_t kPieceValues = 65536;
// Longest wait for a piece: Ctrl-C and the progress line answer within it.
inline constexpr double kPieceWaitSeconds = 0.1;

StreamOutcome stream_scans(ScanSource& source, const StreamPlan& plan, StreamSinks& sinks,
                           const StreamClock& clock);

}  // namespace voltkit
