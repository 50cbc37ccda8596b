// voltkit watch: a run without end, its figures shown as they change (a
// block redrawn on a terminal, a CSV line per second elsewhere) until a
// stop, a lost device or a failed write ends it. Samples lost to an overrun
// do not end it: the library goes on past them and the figures count them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/channel_names.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/help_texts.h"
#include "cli/interrupt.h"
#include "cli/output_file.h"
#include "cli/scan_stream.h"
#include "cli/text_parts.h"
#include "cli/watch_statistics.h"
#include "cli/watch_view.h"
#include "cli/wavegrab_scan_source.h"
#include "shared/platform/monotonic_clock.h"
#include "shared/platform/terminal.h"

namespace cli {

namespace {

// The terminal's block through standard output's file, each drawing
// handed to the system before the cursor moves.
class ScreenSink : public TextSink {
 public:
  explicit ScreenSink(OutputFile& out) : out_(out) {}
  void write(std::string_view text) override {
    out_.write_text(text);
    out_.flush();
  }

 private:
  OutputFile& out_;
};

// Where the figures go: the block on a terminal, else the CSV lines.
class WatchOutput {
 public:
  WatchOutput(OutputFile& out, const std::vector<std::string>& names)
      : out_(out), names_(names), sink_(out) {
    if (kit::standard_output_is_terminal()) {
      screen_.emplace(sink_, [this](std::size_t lines) {
        if (out_.flush()) kit::standard_output_cursor_up(lines);
      });
    } else {
      out_.write_text(watch_csv_header(names_));
      out_.end_record();
      out_.flush();
    }
  }

  // Called at each second's end of the sample clock.
  void second_ended(const WatchStatistics& statistics) {
    if (screen_) return;
    out_.write_text(watch_csv_line(statistics));
    out_.end_record();
    out_.flush();
  }

  void show(const WatchStatistics& statistics, const std::string& note, bool now = false) {
    if (screen_)
      screen_->draw(watch_view_lines(statistics, names_, note), kit::monotonic_seconds(), now);
  }

  bool failed() const { return out_.failed(); }

 private:
  OutputFile& out_;
  const std::vector<std::string>& names_;
  ScreenSink sink_;
  std::optional<WatchScreen> screen_;
};

// The task started after the settings (a value the library refuses is a
// usage fault, as acquire's are); false with the status when it ends here.
bool start_watch(const AcquireSettings& settings, WavegrabScanSource& source,
                 std::vector<std::string>& names, TextSink& errors, int& status) {
  if (!expand_channels(settings.channels, names)) {
    errors.write(usage_fault_text(channels_fault(settings.channels), "watch"));
    status = kExitUsage;
    return false;
  }
  std::string text;
  std::int32_t result = source.configure(settings, text, watch_rows());
  if (value_refused(result)) {
    errors.write(usage_fault_text(text, "watch"));
    status = kExitUsage;
    return false;
  }
  // No end, and past the samples an overrun loses.
  if (result >= 0) result = source.set_number("samples", 0.0, text);
  if (result >= 0) result = source.set_text("on_overrun", "continue", text);
  if (result >= 0) result = source.start(text);
  if (result < 0) {
    report(errors, text);
    status = kExitFailure;
    return false;
  }
  if (result > 0) report(errors, "warning: " + text);
  return true;
}

// How long a pipe's reader that has gone may precede the Ctrl-C it went with.
constexpr double kStopAfterReaderSeconds = 0.2;

// Reads until the run ends; the exit status.
int watch_run(WavegrabScanSource& source, WatchStatistics& statistics, WatchOutput& output,
              OutputFile& out, TextSink& errors) {
  const auto second_ended = [&output](const WatchStatistics& s) { output.second_ended(s); };
  std::vector<double> data(kPieceValues);
  const std::int32_t capacity =
      static_cast<std::int32_t>(kPieceValues / statistics.channels() * statistics.channels());
  std::string note;
  double lost = 0.0;
  bool cancelled = false;
  int status = kExitSuccess;
  for (;;) {
    const Piece piece = source.read(kPieceWaitSeconds, data.data(), capacity);
    statistics.add(data.data(), static_cast<std::size_t>(piece.scans), second_ended);
    if (piece.status > 0) {
      // The piece's scans came before the gap its warning tells.
      const double now_lost = source.number("samples_lost");
      if (std::isfinite(now_lost) && now_lost > lost) {
        statistics.lose(static_cast<std::uint64_t>(now_lost - lost), second_ended);
        lost = now_lost;
      }
      note = "warning: " + piece.text;
      if (!kit::standard_output_is_terminal()) report(errors, note);
    }
    output.show(statistics, note);
    if (piece.status < 0 && !cancelled) {
      report(errors, piece.text);
      status = kExitFailure;
      break;
    }
    if (piece.finished || piece.status < 0) break;
    if (!cancelled && (InterruptWatch::requested() || output.failed())) {
      source.cancel();
      cancelled = true;
    }
  }
  // A reader that leaves with a Ctrl-C may break the pipe before the
  // Ctrl-C reaches the tool.
  if (output.failed() && !InterruptWatch::requested_within(kStopAfterReaderSeconds)) {
    report(errors, out.problem());
    status = kExitFailure;
  }
  output.show(statistics, note, true);
  return status;
}

}  // namespace

int run_watch(const AcquireSettings& settings, TextSink& errors) {
  // Watched from before the start, so that a stop during it counts too.
  InterruptWatch interrupts(0, kit::standard_output_is_pipe());
  WavegrabScanSource source;
  std::vector<std::string> names;
  int status = kExitSuccess;
  if (!start_watch(settings, source, names, errors, status)) return status;
  OutputFile out("");
  WatchStatistics statistics(names.size(), settings.rate);
  WatchOutput output(out, names);
  status = watch_run(source, statistics, output, out, errors);
  std::string text;
  const std::int32_t closed = source.close(text);
  if (closed != 0) report(errors, (closed > 0 ? "warning: " : "") + text);
  if (closed < 0) status = prevailing(status, kExitFailure);
  out.close();
  return prevailing(status, InterruptWatch::stop_status());
}

}  // namespace cli
