// The acquisition's stream against a scripted source: every piece written
// and flushed before the next read, the end of each kind of run (complete,
// warning, driver error, Ctrl-C, time-out, failed write) with the scans that
// arrived kept, and the cancel asked for exactly once.
#include "cli/scan_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "cli/text_sink.h"
#include "tests/cli/voltkit_test_files.h"

namespace {

using cli::Piece;
using cli::StreamEnd;
using voltkit_test::file_bytes;
using voltkit_test::fresh_path;
using voltkit_test::platform_lines;

constexpr std::int32_t kCancelled = -900005;  // what Wavegrab's read gives after a cancel

// Hands out the script's pieces in turn; the values of scan s, channel c
// are s * 10 + c. After a cancel it goes on with `after_cancel`.
class ScriptedSource : public cli::ScanSource {
 public:
  ScriptedSource(std::size_t channels, std::vector<Piece> script, std::vector<Piece> after_cancel,
                 std::string watched_file)
      : channels_(channels),
        script_(std::move(script)),
        after_cancel_(std::move(after_cancel)),
        watched_file_(std::move(watched_file)) {}

  Piece read(double wait_seconds, double* data, std::int32_t capacity) override {
    waits.push_back(wait_seconds);
    capacities.push_back(capacity);
    if (!watched_file_.empty()) file_sizes.push_back(file_bytes(watched_file_).size());
    std::vector<Piece>& from = cancels > 0 ? after_cancel_ : script_;
    std::size_t& next = cancels > 0 ? next_after_cancel_ : next_;
    if (next == from.size()) {
      ADD_FAILURE() << "read past the end of the script";
      return Piece{-1, 0, true, "script ended"};
    }
    const Piece piece = from[next++];
    EXPECT_LE(static_cast<std::int32_t>(piece.scans * channels_), capacity);
    for (std::int32_t s = 0; s < piece.scans; ++s, ++scan_) {
      for (std::size_t c = 0; c < channels_; ++c) *data++ = scan_ * 10.0 + c;
    }
    return piece;
  }

  void cancel() override {
    ++cancels;
    cancelled_at_read = waits.size();
  }

  std::vector<double> waits;
  std::vector<std::int32_t> capacities;
  std::vector<std::size_t> file_sizes;  // of the CSV as each read began
  int cancels = 0;
  std::size_t cancelled_at_read = 0;

 private:
  std::size_t channels_;
  std::vector<Piece> script_;
  std::vector<Piece> after_cancel_;
  std::string watched_file_;
  std::size_t next_ = 0;
  std::size_t next_after_cancel_ = 0;
  std::int32_t scan_ = 0;
};

class Recorded : public cli::TextSink {
 public:
  void write(std::string_view text) override { writes.push_back(std::string(text)); }
  std::vector<std::string> writes;
};

// The rows of scans first..last-1 of two channels at 10 scans per second.
std::string rows(int first, int last) {
  std::string text;
  for (int s = first; s < last; ++s) {
    char row[64];
    std::snprintf(row, sizeof row, "%g,%d,%d\n", s / 10.0, s * 10, s * 10 + 1);
    text += row;
  }
  return text;
}

const std::string kHeader = "time_s,Dev1/ai0,Dev1/ai1\n";

// One run of the stream: two channels, 10 scans per second, a clock that
// advances `tick` seconds per reading and Ctrl-C from reading `stop_at` on.
struct StreamRun {
  std::int32_t samples = 10;
  double timeout = -1.0;
  double tick = 0.0;
  std::size_t stop_at = 0;  // 0: never
  std::vector<Piece> script;
  std::vector<Piece> after_cancel;
  std::string csv_path = fresh_path("stream");
  bool readable = true;  // a file of the test's own, read back and removed
  bool plotted = false;
  bool rows_to_pipe = false;
  // The writer thread's queue, in pieces of `piece_scans`; 0: none.
  std::size_t queue_pieces = 0;
  std::int32_t piece_scans = 0;
  Recorded notes;  // what was said while the run went on

  // What the stream told of its rows: read, written, writing.
  std::vector<std::tuple<std::int64_t, std::int64_t, bool>> told;

  cli::StreamOutcome outcome;
  std::string csv;
  std::string svg;
  Recorded terminal;

  ScriptedSource go() {
    cli::OutputFile file(csv_path);
    cli::CsvWriter csv_writer(file, 10.0, 2);
    csv_writer.write_header({"Dev1/ai0", "Dev1/ai1"});
    file.flush();
    cli::SvgPlot plot({"t", {"Dev1/ai0", "Dev1/ai1"}, 10.0, samples, -10.0, 10.0});
    cli::ProgressLine progress(&terminal, samples, samples / 10.0);
    cli::StreamSinks sinks{file,     csv_writer,   plotted ? &plot : nullptr,
                           progress, rows_to_pipe, &notes};
    ScriptedSource source(2, script, after_cancel, readable ? csv_path : std::string());
    double now = 0.0;
    std::size_t looks = 0;
    const auto stopped = [&] { return stop_at != 0 && ++looks >= stop_at; };
    const cli::StreamClock clock{[&] { return now += tick; }, stopped, stopped,
                                 [&](std::int64_t read, std::int64_t written, bool writing) {
                                   told.emplace_back(read, written, writing);
                                 }};
    outcome = cli::stream_scans(source, {2, samples, 10.0, timeout, queue_pieces, piece_scans},
                                sinks, clock);
    file.close();
    if (readable) {
      csv = file_bytes(csv_path);
      std::remove(csv_path.c_str());
    }
    if (plotted) {
      const std::string svg_path = fresh_path("stream-plot");
      cli::OutputFile svg_file(svg_path);
      plot.write(svg_file);
      svg_file.close();
      svg = file_bytes(svg_path);
      std::remove(svg_path.c_str());
    }
    return source;
  }
};

TEST(ScanStreamTest, WritesAndFlushesEachPieceBeforeTheNextRead) {
  StreamRun run;
  run.plotted = true;
  run.script = {{0, 3, false, ""}, {0, 0, false, ""}, {0, 4, false, ""}, {0, 3, true, ""}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kCompleted);
  EXPECT_EQ(run.outcome.scans, 10);
  EXPECT_EQ(run.outcome.error, "");
  EXPECT_EQ(run.outcome.warning, "");
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 10)));
  // The file takes its name with the first rows.
  const std::vector<std::size_t> flushed{0, platform_lines(kHeader + rows(0, 3)).size(),
                                         platform_lines(kHeader + rows(0, 3)).size(),
                                         platform_lines(kHeader + rows(0, 7)).size()};
  EXPECT_EQ(source.file_sizes, flushed);
  for (std::size_t i = 0; i < source.waits.size(); ++i) {
    EXPECT_EQ(source.waits[i], cli::kPieceWaitSeconds);
    EXPECT_EQ(source.capacities[i], cli::kPieceValues);  // whole scans of two channels
  }
  EXPECT_EQ(source.cancels, 0);
  EXPECT_EQ(run.outcome.unwritten, 0);
  using Told = std::tuple<std::int64_t, std::int64_t, bool>;
  const std::vector<Told> told{{3, 0, true},  {3, 3, false}, {7, 3, true},
                               {7, 7, false}, {10, 7, true}, {10, 10, false}};
  EXPECT_EQ(run.told, told);
  EXPECT_EQ(run.svg.find("stopped after"), std::string::npos);
  EXPECT_NE(run.svg.find("<path class=\"channel\""), std::string::npos);
}

// Through the writer thread: the same rows in the same order, told in the
// same steps, in the queue's pieces.
TEST(ScanStreamTest, AQueuedRunWritesEveryPieceInOrderOnItsOwnThread) {
  StreamRun run;
  run.queue_pieces = 4;
  run.piece_scans = 8;
  run.script = {{0, 3, false, ""}, {0, 0, false, ""}, {0, 4, false, ""}, {0, 3, true, ""}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kCompleted);
  EXPECT_EQ(run.outcome.scans, 10);
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 10)));
  for (const std::int32_t capacity : source.capacities) EXPECT_EQ(capacity, 16);
  EXPECT_EQ(source.cancels, 0);
  EXPECT_EQ(run.outcome.unwritten, 0);
  EXPECT_EQ(run.outcome.lost, 0);
  EXPECT_EQ(run.outcome.gaps, 0);
  EXPECT_GE(run.outcome.largest_backlog, 3);
  EXPECT_LE(run.outcome.largest_backlog, 10);
  using Told = std::tuple<std::int64_t, std::int64_t, bool>;
  const std::vector<Told> told{{3, 0, true},  {3, 3, false}, {7, 3, true},
                               {7, 7, false}, {10, 7, true}, {10, 10, false}};
  EXPECT_EQ(run.told, told);
  EXPECT_TRUE(run.notes.writes.empty());
}

// The driver's gaps: said as they come, counted, and jumped over by the
// time column, whichever way the pieces are written.
TEST(ScanStreamTest, AGapIsSaidCountedAndJumpedByTheTimeColumn) {
  // A queue of as many pieces as are read: it cannot fill.
  for (const std::size_t queue_pieces : {std::size_t{0}, std::size_t{5}}) {
    StreamRun run;
    run.samples = 0;
    run.queue_pieces = queue_pieces;
    run.piece_scans = 8;
    run.script = {{0, 3, false, ""},
                  {900001, 2, false, "Wavegrab: 5 samples per channel lost after sample 5", 5},
                  {0, 2, false, ""},
                  {900001, 0, false, "Wavegrab: 1 samples per channel lost after sample 12", 1},
                  {0, 1, true, ""}};
    run.go();
    EXPECT_EQ(run.outcome.end, StreamEnd::kCompleted);
    EXPECT_EQ(run.outcome.scans, 8);
    EXPECT_EQ(run.outcome.lost, 6);
    EXPECT_EQ(run.outcome.gaps, 2);
    EXPECT_EQ(run.outcome.warning, "");
    // The source's values count the scans it delivered; the times, the
    // scans of the device's clock.
    std::string expected = kHeader + rows(0, 5);
    for (int s = 5; s < 8; ++s) {
      char row[64];
      const int time = s < 7 ? s + 5 : s + 6;
      std::snprintf(row, sizeof row, "%g,%d,%d\n", time / 10.0, s * 10, s * 10 + 1);
      expected += row;
    }
    EXPECT_EQ(run.csv, platform_lines(expected)) << queue_pieces;
    const std::vector<std::string> notes{
        "voltkit: warning: Wavegrab: 5 samples per channel lost after sample 5\n",
        "voltkit: warning: Wavegrab: 1 samples per channel lost after sample 12\n"};
    EXPECT_EQ(run.notes.writes, notes);
  }
}

// A file of the CSV's name stays as it was until rows arrive, and after a
// run that ended before any did.
TEST(ScanStreamTest, AnEarlierFileStaysUntilRowsArrive) {
  const std::string earlier = platform_lines("time_s,Dev1/ai0\n0,1.5\n");
  struct Run {
    std::vector<Piece> script;
    std::string csv;
  };
  const Run runs[] = {
      {{{0, 0, false, ""}, {0, 0, false, ""}, {0, 4, true, ""}}, kHeader + rows(0, 4)},
      {{{0, 0, false, ""}, {-200279, 0, false, "DAQmxReadAnalogF64: overwritten"}}, ""},
  };
  for (const Run& r : runs) {
    StreamRun run;
    run.samples = 4;
    run.script = r.script;
    {
      std::FILE* file = std::fopen(run.csv_path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fputs(earlier.c_str(), file);
      std::fclose(file);
    }
    const ScriptedSource source = run.go();
    const std::vector<std::size_t> before_rows(source.file_sizes.size(), earlier.size());
    EXPECT_EQ(source.file_sizes, before_rows);
    EXPECT_EQ(run.csv, r.csv.empty() ? earlier : platform_lines(r.csv));
  }
}

TEST(ScanStreamTest, APieceHoldsWholeScansOfEveryChannel) {
  for (std::size_t channels : {1u, 3u, 7u, 65536u, 70000u}) {
    StreamRun run;
    run.script = {{0, 0, true, ""}};
    cli::OutputFile file(run.csv_path);
    cli::CsvWriter csv(file, 10.0, channels);
    cli::ProgressLine progress(nullptr, 1, 1.0);
    cli::StreamSinks sinks{file, csv, nullptr, progress, false};
    ScriptedSource source(channels, run.script, {}, run.csv_path);
    cli::stream_scans(source, {channels, 1, 10.0, -1.0}, sinks,
                      {[] { return 0.0; }, [] { return false; }, nullptr, nullptr});
    ASSERT_EQ(source.capacities.size(), 1u);
    EXPECT_EQ(source.capacities[0] % static_cast<std::int32_t>(channels), 0) << channels;
    EXPECT_GE(source.capacities[0], static_cast<std::int32_t>(channels)) << channels;
    EXPECT_LE(source.capacities[0],
              std::max<std::int32_t>(cli::kPieceValues, static_cast<std::int32_t>(channels)));
    file.close();
    std::remove(run.csv_path.c_str());
  }
}

TEST(ScanStreamTest, KeepsTheFirstWarningAndCompletes) {
  StreamRun run;
  run.script = {{0, 2, false, ""}, {200, 3, false, "read: first"}, {300, 5, true, "read: later"}};
  run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kCompleted);
  EXPECT_EQ(run.outcome.warning, "read: first");
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 10)));
}

TEST(ScanStreamTest, ADriverErrorEndsTheRunWithItsScansKept) {
  StreamRun run;
  run.script = {{0, 4, false, ""}, {-200279, 2, false, "DAQmxReadAnalogF64: overwritten"}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kDriverError);
  EXPECT_EQ(run.outcome.error, "DAQmxReadAnalogF64: overwritten");
  EXPECT_EQ(run.outcome.scans, 6);
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 6)));
  EXPECT_EQ(source.cancels, 0);
}

TEST(ScanStreamTest, CtrlCCancelsOnceAndKeepsWhatStillArrives) {
  StreamRun run;
  run.plotted = true;
  run.stop_at = 2;  // seen before the second read
  run.script = {{0, 2, false, ""}};
  run.after_cancel = {{0, 1, false, ""}, {kCancelled, 0, true, "acquisition: cancelled"}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kInterrupted);
  EXPECT_EQ(run.outcome.error, "");
  EXPECT_EQ(run.outcome.scans, 3);
  EXPECT_EQ(source.cancels, 1);
  EXPECT_EQ(source.cancelled_at_read, 1u);
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 3)));
  EXPECT_NE(run.svg.find(">stopped after 3 of 10 samples</text>"), std::string::npos);
}

TEST(ScanStreamTest, TheTimeOutShortensTheLastWaitThenCancels) {
  StreamRun run;
  run.timeout = 0.25;
  run.tick = 0.04;  // each look at the clock: two per read
  run.script = {{0, 1, false, ""}, {0, 1, false, ""}, {0, 1, false, ""}};
  run.after_cancel = {{kCancelled, 1, true, "acquisition: cancelled"}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kTimedOut);
  EXPECT_EQ(source.cancels, 1);
  EXPECT_EQ(run.outcome.scans, 4);
  // Clock at the looks before reads: 0.04, 0.12, 0.20, then 0.28 is past.
  ASSERT_EQ(source.waits.size(), 4u);
  EXPECT_DOUBLE_EQ(source.waits[0], 0.1);
  EXPECT_DOUBLE_EQ(source.waits[1], 0.1);
  EXPECT_NEAR(source.waits[2], 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(source.waits[3], 0.1);  // after the cancel, while it takes effect
  EXPECT_EQ(source.cancelled_at_read, 3u);
}

// A simulation in virtual time: the clock stands still while the scans
// arrive, and their count alone says how long the run has taken.
TEST(ScanStreamTest, TheTimeOutCountsTheScansReadWhenTheClockStandsStill) {
  StreamRun run;
  run.timeout = 0.25;
  run.script = {{0, 1, false, ""}, {0, 1, false, ""}, {0, 1, false, ""}, {0, 7, true, ""}};
  run.after_cancel = {{kCancelled, 0, true, "acquisition: cancelled"}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kTimedOut);
  EXPECT_EQ(run.outcome.scans, 3);
  EXPECT_EQ(source.cancels, 1);
  EXPECT_EQ(source.cancelled_at_read, 3u);
  // 0, 0.1 and 0.2 s of scans before the reads, then 0.3 s is past.
  ASSERT_EQ(source.waits.size(), 4u);
  EXPECT_NEAR(source.waits[2], 0.05, 1e-12);
  EXPECT_EQ(run.csv, platform_lines(kHeader + rows(0, 3)));
}

TEST(ScanStreamTest, ProgressIsDrawnAsScansArriveAndClearedAtTheEnd) {
  StreamRun run;
  run.tick = 0.06;  // one drawing every second read
  run.script = {{0, 2, false, ""}, {0, 2, false, ""}, {0, 2, false, ""}, {0, 4, true, ""}};
  run.go();
  ASSERT_GE(run.terminal.writes.size(), 3u);
  EXPECT_EQ(run.terminal.writes.front(), "\r2 of 10 samples (20%), 0.1 s of 1.0 s");
  EXPECT_EQ(run.terminal.writes[1], "\r6 of 10 samples (60%), 0.2 s of 1.0 s");
  EXPECT_EQ(run.terminal.writes.back().front(), '\r');
  EXPECT_EQ(run.terminal.writes.back().find_first_not_of(" \r"), std::string::npos);
}

#ifndef _WIN32
TEST(ScanStreamTest, AFailedWriteCancelsTheRun) {
  StreamRun run;
  run.csv_path = "/dev/full";
  run.readable = false;  // reads as endless zeros, and is the system's
  run.script = {{0, 2, false, ""}};
  run.after_cancel = {{kCancelled, 0, true, "acquisition: cancelled"}};
  const ScriptedSource source = run.go();
  EXPECT_EQ(run.outcome.end, StreamEnd::kWriteFailed);
  EXPECT_EQ(source.cancels, 1);
  EXPECT_EQ(run.outcome.unwritten, 2);
}

// A write that fails once a stop has come, the stop seen before the read or
// during the write: for a pipe the stop's doing (its reader has gone with
// it, or the stop no longer waits for it), rows counted; for a file still a
// failure.
TEST(ScanStreamTest, AfterAStopAPipeThatTakesNoRowsIsNoFailure) {
  struct Case {
    bool rows_to_pipe;
    std::size_t stop_at;  // the look that sees the stop
    StreamEnd end;
  };
  for (const Case& c :
       {Case{true, 1, StreamEnd::kInterrupted}, Case{true, 2, StreamEnd::kInterrupted},
        Case{false, 2, StreamEnd::kWriteFailed}}) {
    StreamRun run;
    run.csv_path = "/dev/full";
    run.readable = false;
    run.rows_to_pipe = c.rows_to_pipe;
    run.stop_at = c.stop_at;
    run.script = {{0, 2, false, ""}};
    run.after_cancel = {{0, 2, false, ""}, {kCancelled, 0, true, "acquisition: cancelled"}};
    const ScriptedSource source = run.go();
    const std::string which = (c.rows_to_pipe ? "pipe, stop at look " : "file, stop at look ") +
                              std::to_string(c.stop_at);
    EXPECT_EQ(run.outcome.end, c.end) << which;
    EXPECT_EQ(source.cancels, 1) << which;
    EXPECT_EQ(run.outcome.scans, c.stop_at == 1 ? 2 : 4) << which;
    EXPECT_EQ(run.outcome.unwritten, run.outcome.scans) << which;
  }
}
#endif

}  // namespace
