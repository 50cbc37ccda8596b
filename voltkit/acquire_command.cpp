// voltkit acquire: the files opened first (a name that cannot be written
// costs no driver call), the header, the task opened, the scans streamed,
// the task closed, the picture written, and one line for how it ended.
#include <memory>
#include <string>
#include <vector>

#include "shared/platform/monotonic_clock.h"
#include "voltkit/channel_names.h"
#include "voltkit/commands.h"
#include "voltkit/csv_writer.h"
#include "voltkit/exit_status.h"
#include "voltkit/help_texts.h"
#include "voltkit/interrupt.h"
#include "voltkit/number_text.h"
#include "voltkit/output_file.h"
#include "voltkit/progress_line.h"
#include "voltkit/scan_stream.h"
#include "voltkit/standard_error.h"
#include "voltkit/stop_text.h"
#include "voltkit/svg_plot.h"
#include "voltkit/terminal.h"
#include "voltkit/text_parts.h"
#include "voltkit/wavegrab_scan_source.h"

namespace voltkit {

namespace {

// Closes a file that was written; a failure prevails over a stop.
void close_written(OutputFile& file, TextSink& errors, int& status,
                   Existing existing = Existing::kKeep) {
  if (file.close(existing)) return;
  report(errors, file.problem());
  status = prevailing(status, kExitFailure);
}

std::string seconds(double value) {
  char text[kNumberTextMax];
  return std::string(text, shortest_text(value, text)) + " s";
}

std::string kept(const StreamOutcome& outcome, const AcquireSettings& settings) {
  return std::to_string(outcome.scans) + " of " + std::to_string(settings.samples) +
         " samples kept";
}

std::string plot_title(const AcquireSettings& settings) {
  char rate[kNumberTextMax];
  return settings.channels + " at " + std::string(rate, shortest_text(settings.rate, rate)) +
         " S/s";
}

// The exit status for how the stream ended, after its one line.
int stream_status(const StreamOutcome& outcome, const AcquireSettings& settings,
                  const OutputFile& csv_file, TextSink& errors) {
  switch (outcome.end) {
    case StreamEnd::kCompleted:
      return kExitSuccess;
    case StreamEnd::kInterrupted:
      report(errors, stop_text(InterruptWatch::stop_status(), outcome.scans, settings.samples,
                               outcome.unwritten));
      return InterruptWatch::stop_status();
    case StreamEnd::kTimedOut:
      report(errors, "timed out after " + seconds(settings.timeout_seconds) + "; " +
                         kept(outcome, settings));
      return kExitFailure;
    case StreamEnd::kDriverError:
      report(errors, outcome.error);
      return kExitFailure;
    case StreamEnd::kWriteFailed:
      // The file ends at its last whole row.
      report(errors, csv_file.problem() + "; " + std::to_string(rows_in(csv_file)) + " of " +
                         std::to_string(settings.samples) + " samples written");
      return kExitFailure;
  }
  return kExitFailure;
}

// How long a pipe's reader that has gone may precede the Ctrl-C it went with.
constexpr double kStopAfterReaderSeconds = 0.2;

}  // namespace

int run_acquire(const AcquireSettings& settings, TextSink& errors) {
  std::vector<std::string> names;
  if (!expand_channels(settings.channels, names)) {
    errors.write("voltkit: --channels '" + settings.channels +
                 "' is not a channel list such as Dev1/ai0, Dev1/ai0:3 or \"Dev1/ai0, "
                 "Dev1/ai2\"\n" +
                 usage_hint("acquire"));
    return kExitUsage;
  }

  OutputFile csv_file(settings.output);
  if (!csv_file.is_open()) {
    report(errors, csv_file.problem());
    return kExitFailure;
  }
  std::unique_ptr<OutputFile> plot_file;
  if (!settings.plot.empty()) {
    plot_file = std::make_unique<OutputFile>(settings.plot);
    if (!plot_file->is_open()) {
      report(errors, plot_file->problem());
      return kExitFailure;
    }
  }
  CsvWriter csv(csv_file, settings.rate, names.size());
  csv.write_header(names);
  if (!csv_file.flush()) {
    report(errors, csv_file.problem());
    return kExitFailure;
  }
  // The picture is written whatever happens next, with what arrived.
  std::unique_ptr<SvgPlot> plot;
  if (plot_file) {
    plot = std::make_unique<SvgPlot>(PlotSettings{plot_title(settings), names, settings.rate,
                                                  settings.samples, settings.min_volts,
                                                  settings.max_volts});
  }
  int status = kExitSuccess;
  // It replaces an earlier picture only when rows arrived, as the CSV does.
  const auto finish_plot = [&](std::int64_t scans) {
    if (!plot) return;
    plot->write(*plot_file);
    close_written(*plot_file, errors, status, scans > 0 ? Existing::kReplace : Existing::kKeep);
  };

  // Watched from before the start, so that a stop during it counts too.
  const bool rows_to_pipe = settings.output.empty() && standard_output_is_pipe();
  InterruptWatch interrupts(settings.samples, rows_to_pipe);
  WavegrabScanSource source;
  std::string text;
  const std::int32_t opened = source.open(settings, text);
  if (opened < 0) {
    report(errors, text);
    status = kExitFailure;
    finish_plot(0);
    close_written(csv_file, errors, status);
    return status;
  }
  if (opened > 0) report(errors, "warning: " + text);

  // Rows on a terminal would be drawn over, also when it is not the one
  // standard error shows.
  const bool rows_on_terminal = settings.output.empty() && standard_output_is_terminal();
  StandardError terminal;
  ProgressLine progress(standard_error_is_terminal() && !rows_on_terminal ? &terminal : nullptr,
                        settings.samples, settings.samples / settings.rate);
  StreamSinks sinks{csv_file, csv, plot.get(), progress, rows_to_pipe};
  const double started = kit::monotonic_seconds();
  const StreamOutcome outcome = stream_scans(
      source, {names.size(), settings.samples, settings.rate, settings.timeout_seconds}, sinks,
      {[started] { return kit::monotonic_seconds() - started; },
       [] { return InterruptWatch::requested(); },
       [] { return InterruptWatch::requested_within(kStopAfterReaderSeconds); },
       InterruptWatch::note_rows});

  if (!outcome.warning.empty()) report(errors, "warning: " + outcome.warning);
  status = stream_status(outcome, settings, csv_file, errors);
  const std::int32_t closed = source.close(text);
  if (closed != 0) report(errors, (closed > 0 ? "warning: " : "") + text);
  if (closed < 0) status = prevailing(status, kExitFailure);
  finish_plot(outcome.scans);
  // After a failed write the reason has been given; a pipe's rows not taken
  // after a stop are in the stop's line.
  const bool told =
      outcome.end == StreamEnd::kWriteFailed ||
      (outcome.end == StreamEnd::kInterrupted && rows_to_pipe && outcome.unwritten > 0);
  if (told) {
    csv_file.close();
  } else {
    close_written(csv_file, errors, status);
  }
  // A stop that came after the last piece still ends the tool with its status.
  return prevailing(status, InterruptWatch::stop_status());
}

}  // namespace voltkit
