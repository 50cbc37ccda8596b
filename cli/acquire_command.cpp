// voltkit acquire: the settings handed to the library and the files opened
// first (a value it refuses or a name that cannot be written costs no
// driver call), the header, the task started, the scans streamed, the task
// closed, the picture written, and one line for how it ended.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cli/channel_names.h"
#include "cli/commands.h"
#include "cli/csv_writer.h"
#include "cli/exit_status.h"
#include "cli/help_texts.h"
#include "cli/interrupt.h"
#include "cli/output_file.h"
#include "cli/progress_line.h"
#include "cli/scan_stream.h"
#include "cli/split_name.h"
#include "cli/standard_error.h"
#include "cli/stop_text.h"
#include "cli/svg_plot.h"
#include "cli/text_parts.h"
#include "cli/wavegrab_scan_source.h"
#include "shared/number_text.h"
#include "shared/platform/keep_awake.h"
#include "shared/platform/monotonic_clock.h"
#include "shared/platform/terminal.h"

namespace cli {

namespace {

// Closes a file that was written; a failure prevails over a stop.
void close_written(OutputFile& file, TextSink& errors, int& status,
                   Existing existing = Existing::kKeep) {
  if (file.close(existing)) return;
  report(errors, file.problem());
  status = prevailing(status, kExitFailure);
}

std::string seconds(double value) { return kit::shortest_text(value) + " s"; }

std::string kept(const StreamOutcome& outcome, const AcquireSettings& settings) {
  return count_of(outcome.scans, planned_samples(settings)) + " samples kept";
}

std::string plot_title(const AcquireSettings& settings) {
  return settings.channels + " at " + kit::shortest_text(settings.rate) + " S/s";
}

// A USB device unplugged (-50405), or one that cannot be reached any more
// (-201003): the run cannot go on, whatever the overrun setting says.
bool device_lost(std::int32_t status) { return status == -50405 || status == -201003; }

// The exit status for how the stream ended, after its one line.
int stream_status(const StreamOutcome& outcome, const AcquireSettings& settings,
                  const OutputFile& csv_file, std::int64_t rows_before, TextSink& errors) {
  switch (outcome.end) {
    case StreamEnd::kCompleted:
      return kExitSuccess;
    case StreamEnd::kInterrupted:
      report(errors, stop_text(InterruptWatch::stop_status(), outcome.scans,
                               planned_samples(settings), outcome.unwritten));
      return InterruptWatch::stop_status();
    case StreamEnd::kTimedOut:
      report(errors, "timed out after " + seconds(settings.timeout_seconds) + "; " +
                         kept(outcome, settings));
      return kExitFailure;
    case StreamEnd::kDriverError:
      report(errors, outcome.error);
      if (device_lost(outcome.error_status)) {
        report(errors, "device lost after " + std::to_string(outcome.scans) + " samples");
      }
      return kExitFailure;
    case StreamEnd::kWriteFailed:
      // The file ends at its last whole row.
      report(errors, csv_file.problem() + "; " +
                         count_of(static_cast<std::int64_t>(rows_in(csv_file)) + rows_before,
                                  planned_samples(settings)) +
                         " samples written");
      return kExitFailure;
  }
  return kExitFailure;
}

// A finite run's pieces are written as they come; a run without end's go
// through the writer's queue, in pieces of about the reads' wait each.
StreamPlan stream_plan(const AcquireSettings& settings, std::size_t channels) {
  StreamPlan plan{channels, settings.samples, settings.rate, settings.timeout_seconds};
  if (!settings.continuous) return plan;
  const double most = kPieceValues / static_cast<double>(channels);
  plan.piece_scans = static_cast<std::int32_t>(
      std::max(1.0, std::min(most, std::ceil(kPieceWaitSeconds * settings.rate))));
  plan.queue_pieces = static_cast<std::size_t>(
      std::max(2.0, std::ceil(settings.queue_seconds * settings.rate / plan.piece_scans)));
  return plan;
}

// How long a pipe's reader that has gone may precede the Ctrl-C it went with.
constexpr double kStopAfterReaderSeconds = 0.2;

// What a run holds from its open to its finish; each part is there once
// it has been opened.
struct AcquireRun {
  explicit AcquireRun(const AcquireSettings& run_settings) : settings(run_settings) {}
  const AcquireSettings& settings;
  std::vector<std::string> names;
  std::optional<OutputFile> csv_file;
  std::optional<OutputFile> plot_file;
  std::optional<CsvWriter> csv;
  std::optional<SvgPlot> plot;
  bool rows_to_pipe = false;
  std::optional<InterruptWatch> interrupts;
  WavegrabScanSource source;
  int status = kExitSuccess;
  // Of a split run: the file's number, and the rows of the files before it.
  std::int64_t file_number = 1;
  std::int64_t rows_before = 0;
};

// The CSV's first file: the name given, or the first of a split run's.
std::string first_csv_name(const AcquireSettings& settings) {
  return settings.split.kind == SplitLength::Kind::kNone ? settings.output
                                                         : split_name(settings.output, 1);
}

// A split run's next file, begun with its header; the one before it closed
// first (its rows are in place and whole). One that met the file system's
// size limit ends at its last whole row, and that is said.
bool next_csv_file(AcquireRun& run, TextSink& errors) {
  const bool at_limit = run.csv_file->at_size_limit();
  if (!run.csv_file->close(Existing::kReplace) && !at_limit) return false;
  run.rows_before += static_cast<std::int64_t>(rows_in(*run.csv_file));
  const std::string ended = run.csv_file->name();
  run.csv_file.emplace(split_name(run.settings.output, ++run.file_number));
  if (at_limit) {
    report(errors, "'" + ended + "' ends at the file system's limit of a file's size; the run " +
                       "goes on in '" + run.csv_file->name() + "'");
  }
  if (!run.csv_file->is_open()) return false;
  run.csv->write_header(run.names);
  return run.csv_file->flush();
}

// A split smaller than one piece of the run would split every piece.
bool split_fits(const AcquireSettings& settings, const std::vector<std::string>& names,
                std::string& fault) {
  const StreamPlan plan = stream_plan(settings, names.size());
  if (settings.split.kind == SplitLength::Kind::kTime) {
    if (std::ceil(settings.split.seconds * settings.rate) >= plan.piece_scans) return true;
    fault = "--split is shorter than one piece of the run (" + std::to_string(plan.piece_scans) +
            " samples)";
    return false;
  }
  // The longest the header and a piece's rows can be.
  double bytes = 8.0;
  for (const std::string& name : names) bytes += 1.0 + static_cast<double>(csv_field(name).size());
  bytes += static_cast<double>(plan.piece_scans) *
           (static_cast<double>((names.size() + 1) * (kit::kNumberTextMax + 1)) + 2.0);
  if (settings.split.bytes >= bytes) return true;
  fault = "--split is smaller than one piece of the run (up to " + kit::shortest_text(bytes) +
          " bytes)";
  return false;
}

// The picture, written with what arrived: it replaces an earlier one only
// when rows arrived, as the CSV does. Then the CSV, whose fault has been
// told already when `csv_told`.
void close_outputs(AcquireRun& run, std::int64_t scans, bool csv_told, TextSink& errors) {
  if (run.plot) {
    run.plot->write(*run.plot_file);
    close_written(*run.plot_file, errors, run.status,
                  scans > 0 ? Existing::kReplace : Existing::kKeep);
  }
  if (csv_told) {
    run.csv_file->close();
  } else {
    close_written(*run.csv_file, errors, run.status);
  }
}

// The settings and the files first (a value the library refuses or a name
// that cannot be written costs no driver call), the header, then the task;
// false with the status set when the run ends here.
bool open_run(AcquireRun& run, TextSink& errors) {
  const AcquireSettings& settings = run.settings;
  if (!expand_channels(settings.channels, run.names)) {
    errors.write(usage_fault_text(channels_fault(settings.channels), "acquire"));
    run.status = kExitUsage;
    return false;
  }
  std::string text;
  if (settings.split.kind != SplitLength::Kind::kNone && !split_fits(settings, run.names, text)) {
    errors.write(usage_fault_text(text, "acquire"));
    run.status = kExitUsage;
    return false;
  }
  const std::int32_t configured = run.source.configure(settings, text);
  if (value_refused(configured)) {
    errors.write(usage_fault_text(text, "acquire"));
    run.status = kExitUsage;
    return false;
  }
  run.status = kExitFailure;
  if (configured < 0) {
    report(errors, text);
    return false;
  }
  run.csv_file.emplace(first_csv_name(settings));
  if (!run.csv_file->is_open()) {
    report(errors, run.csv_file->problem());
    return false;
  }
  if (!settings.plot.empty()) {
    run.plot_file.emplace(settings.plot);
    if (!run.plot_file->is_open()) {
      report(errors, run.plot_file->problem());
      return false;
    }
  }
  run.csv.emplace(*run.csv_file, settings.rate, run.names.size());
  run.csv->write_header(run.names);
  if (!run.csv_file->flush()) {
    report(errors, run.csv_file->problem());
    return false;
  }
  if (run.plot_file) {
    // A count past what the picture plans for is drawn as a run without end.
    const std::int64_t planned = planned_samples(settings);
    const std::int32_t samples = planned <= std::numeric_limits<std::int32_t>::max()
                                     ? static_cast<std::int32_t>(planned)
                                     : 0;
    run.plot.emplace(PlotSettings{plot_title(settings), run.names, settings.rate, samples,
                                  settings.min_volts, settings.max_volts});
  }
  run.status = kExitSuccess;

  // Watched from before the start, so that a stop during it counts too.
  run.rows_to_pipe = settings.output.empty() && kit::standard_output_is_pipe();
  run.interrupts.emplace(planned_samples(settings), run.rows_to_pipe);
  const std::int32_t opened = run.source.start(text);
  if (opened < 0) {
    report(errors, text);
    run.status = kExitFailure;
    close_outputs(run, 0, false, errors);
    return false;
  }
  if (opened > 0) report(errors, "warning: " + text);
  return true;
}

// The scans into the CSV, the picture and the progress line.
StreamOutcome stream_run(AcquireRun& run, TextSink& errors) {
  const AcquireSettings& settings = run.settings;
  // Rows on a terminal would be drawn over, also when it is not the one
  // standard error shows.
  const bool rows_on_terminal = settings.output.empty() && kit::standard_output_is_terminal();
  StandardError terminal;
  ProgressLine progress(
      kit::standard_error_is_terminal() && !rows_on_terminal ? &terminal : nullptr,
      planned_samples(settings), static_cast<double>(planned_samples(settings)) / settings.rate);
  StreamSinks sinks{*run.csv_file, *run.csv,         run.plot ? &*run.plot : nullptr,
                    progress,      run.rows_to_pipe, settings.continuous ? &errors : nullptr};
  // A time split after ceil(T x R) rows, a size split before its size.
  const bool timed = settings.split.kind == SplitLength::Kind::kTime;
  FileSplit split{
      run.names.size(),
      timed ? static_cast<std::int64_t>(std::ceil(settings.split.seconds * settings.rate)) : 0,
      static_cast<std::uint64_t>(settings.split.bytes),
      [&run, &errors] { return next_csv_file(run, errors); }};
  if (settings.split.kind != SplitLength::Kind::kNone) sinks.split = &split;
  // The machine is not to sleep while the run goes on.
  const kit::KeepAwake awake;
  const double started = kit::monotonic_seconds();
  StreamOutcome outcome =
      stream_scans(run.source, stream_plan(settings, run.names.size()), sinks,
                   {[started] { return kit::monotonic_seconds() - started; },
                    [] { return InterruptWatch::requested(); },
                    [] { return InterruptWatch::requested_within(kStopAfterReaderSeconds); },
                    InterruptWatch::note_rows});
  if (!outcome.warning.empty()) report(errors, "warning: " + outcome.warning);
  return outcome;
}

// The stream's line, the task closed, the files closed; the exit status.
int finish_run(AcquireRun& run, const StreamOutcome& outcome, TextSink& errors) {
  run.status = stream_status(outcome, run.settings, *run.csv_file, run.rows_before, errors);
  std::string text;
  const std::int32_t closed = run.source.close(text);
  if (closed != 0) report(errors, (closed > 0 ? "warning: " : "") + text);
  if (closed < 0) run.status = prevailing(run.status, kExitFailure);
  // After a failed write the reason has been given; a pipe's rows not taken
  // after a stop are in the stop's line.
  const bool told =
      outcome.end == StreamEnd::kWriteFailed ||
      (outcome.end == StreamEnd::kInterrupted && run.rows_to_pipe && outcome.unwritten > 0);
  close_outputs(run, outcome.scans, told, errors);
  const AcquireSettings& settings = run.settings;
  if (settings.continuous) {
    // After a failed write, what the files hold is what was kept.
    const std::int64_t kept =
        outcome.end == StreamEnd::kWriteFailed
            ? static_cast<std::int64_t>(rows_in(*run.csv_file)) + run.rows_before
            : outcome.scans;
    report(errors, summary_text(kept, outcome.lost, outcome.gaps,
                                static_cast<double>(outcome.largest_backlog) / settings.rate,
                                settings.queue_seconds));
  }
  if (outcome.lost > 0) run.status = prevailing(run.status, kExitSamplesLost);
  // A stop that came after the last piece still ends the tool with its status.
  return prevailing(run.status, InterruptWatch::stop_status());
}

}  // namespace

int run_acquire(const AcquireSettings& settings, TextSink& errors) {
  AcquireRun run(settings);
  if (!open_run(run, errors)) return run.status;
  return finish_run(run, stream_run(run, errors), errors);
}

}  // namespace cli
