// voltkit watch's figures: each second of the sample clock (samples lost
// included) against the figures counted straight from its samples, however
// the scans arrive in pieces and gaps; the last second while one is under
// way; the CSV header and lines, the view's block and its redrawing.
#include "cli/watch_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/text_sink.h"
#include "cli/watch_view.h"

namespace {

// Sample i (on the sample clock, samples lost counted) of channel c.
double value_of(std::uint64_t i, std::size_t c) {
  // The value depends on the clock index, so samples after a gap are those of their own time;
  // phase and size tell the channels apart.
  return std::sin(0.37 * static_cast<double>(i) + static_cast<double>(c)) * (1.0 + c);
}

// A run's pieces in order: scans read (`lost` 0), or scans lost.
struct Step {
  std::uint64_t scans;
  bool lost;
};

struct WatchedRun {
  const char* name;
  double rate;
  std::size_t channels;
  std::vector<Step> steps;
};

// What a second shows, counted from the samples themselves.
struct Second {
  std::uint64_t samples = 0;  // read by its end
  std::uint64_t lost = 0;
  std::vector<cli::ValueSummary> figures;
};

// The first sample at or after the second's start: at 7.3 S/s second 1 begins at 8 and second 2 at
// ceil(14.6) = 15, so seconds differ in length, here 8 and 7 samples.
std::uint64_t second_start(std::uint64_t second, double rate) {
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(second) * rate));
}

std::vector<Second> expected_seconds(const WatchedRun& run) {
  std::vector<bool> read;  // by clock index
  for (const Step& step : run.steps) read.insert(read.end(), step.scans, !step.lost);
  std::vector<Second> seconds;
  // A second counts once its last sample is in: eight samples at 2.5 S/s, with starts at 3, 5 and
  // 8, give three seconds.
  for (std::uint64_t k = 1; second_start(k, run.rate) <= read.size(); ++k) {
    Second second;
    second.figures.resize(run.channels);
    // Samples read and lost are totals since the start, so the loop begins at 0 for each second;
    // the figures take just the read samples of the second itself.
    for (std::uint64_t i = 0; i < second_start(k, run.rate); ++i) {
      (read[i] ? second.samples : second.lost) += 1;
      if (!read[i] || i < second_start(k - 1, run.rate)) continue;
      for (std::size_t c = 0; c < run.channels; ++c) second.figures[c].add(value_of(i, c));
    }
    seconds.push_back(second);
  }
  return seconds;
}

std::vector<Second> watched_seconds(const WatchedRun& run, cli::WatchStatistics& statistics) {
  std::vector<Second> seconds;
  // Called from within add and lose as seconds end, perhaps several times in one call, so the
  // figures are copied out before the statistics move on.
  const auto second_end = [&seconds](const cli::WatchStatistics& s) {
    Second second{s.samples(), s.lost(), {}};
    for (std::size_t c = 0; c < s.channels(); ++c) second.figures.push_back(s.figures(c).second);
    seconds.push_back(second);
  };
  std::uint64_t clock = 0;
  for (const Step& step : run.steps) {
    if (step.lost) {
      statistics.lose(step.scans, second_end);
    } else {
      std::vector<double> values;
      for (std::uint64_t i = clock; i < clock + step.scans; ++i) {
        for (std::size_t c = 0; c < run.channels; ++c) values.push_back(value_of(i, c));
      }
      statistics.add(values.data(), step.scans, second_end);
    }
    // Lost scans move the clock too; without this the values after a gap would differ from the
    // expected ones.
    clock += step.scans;
  }
  return seconds;
}

TEST(WatchStatisticsTest, EachSecondHoldsItsOwnSamplesOnly) {
  // The cases put piece ends, tenths and seconds out of step. At 2.5 S/s a tenth holds a quarter
  // of a sample, so many are empty; the gap from scan 5 to 39 at 10 S/s leaves seconds 2 to 4
  // without any sample.
  const WatchedRun runs[] = {
      {"tenths whole", 1000.0, 1, {{100, false}, {100, false}, {3000, false}}},
      {"pieces across tenths and seconds", 1000.0, 2, {{333, false}, {1, false}, {2777, false}}},
      {"one piece of several seconds", 50.0, 3, {{260, false}}},
      {"a rate whose tenths are empty", 2.5, 1, {{1, false}, {1, false}, {1, false}, {5, false}}},
      {"a rate that is no whole number", 7.3, 2, {{4, false}, {40, false}}},
      {"a gap inside a second", 100.0, 1, {{150, false}, {20, true}, {230, false}}},
      {"a gap across whole seconds", 10.0, 2, {{5, false}, {35, true}, {12, false}}},
      {"a gap at the start", 20.0, 1, {{20, true}, {25, false}}},
      {"a single scan per second", 1.0, 2, {{3, false}, {1, true}, {2, false}}},
  };
  for (const WatchedRun& run : runs) {
    SCOPED_TRACE(run.name);
    cli::WatchStatistics statistics(run.channels, run.rate);
    const std::vector<Second> watched = watched_seconds(run, statistics);
    const std::vector<Second> expected = expected_seconds(run);
    ASSERT_EQ(watched.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      SCOPED_TRACE("second " + std::to_string(k + 1));
      EXPECT_EQ(watched[k].samples, expected[k].samples);
      EXPECT_EQ(watched[k].lost, expected[k].lost);
      for (std::size_t c = 0; c < run.channels; ++c) {
        const cli::ValueSummary& got = watched[k].figures[c];
        const cli::ValueSummary& want = expected[k].figures[c];
        EXPECT_EQ(got.count, want.count) << "channel " << c;
        if (want.count == 0) continue;
        EXPECT_EQ(got.min, want.min) << "channel " << c;
        EXPECT_EQ(got.max, want.max) << "channel " << c;
        // Minimum and maximum are values as read and match exactly; a sum taken in another order
        // may round differently.
        EXPECT_NEAR(got.mean(), want.mean(), 1e-12) << "channel " << c;
      }
    }
  }
}

// At 100 S/s 255 scans end in the middle of a tenth: its 5 scans and the 90 of the nine tenths
// before make 95, so the window is a little short of a second.
TEST(WatchStatisticsTest, TheLastSecondIsTheTenthUnderWayAndTheNineBefore) {
  cli::WatchStatistics statistics(1, 100.0);
  std::vector<double> values;
  for (int i = 0; i < 255; ++i) values.push_back(i);
  statistics.add(values.data(), values.size(), nullptr);
  const cli::ChannelFigures figures = statistics.figures(0);
  EXPECT_EQ(figures.last, 254.0);
  // Tenths 16 to 25 (the last under way): scans 160 to 254.
  EXPECT_EQ(figures.second.count, 95u);
  EXPECT_EQ(figures.second.min, 160.0);
  EXPECT_EQ(figures.second.max, 254.0);
  EXPECT_EQ(figures.start.count, 255u);
  EXPECT_EQ(figures.start.min, 0.0);
  EXPECT_EQ(figures.start.max, 254.0);
  EXPECT_EQ(figures.start.mean(), 127.0);
  EXPECT_EQ(statistics.elapsed_seconds(), 2.55);
  // The clock reaches scan 400 and the last second is all gap; figures since the start stay as
  // they were while elapsed time goes on.
  statistics.lose(145, nullptr);
  EXPECT_EQ(statistics.figures(0).second.count, 0u);  // a whole second lost since
  EXPECT_EQ(statistics.figures(0).start.count, 255u);
  EXPECT_EQ(statistics.elapsed_seconds(), 4.0);
}

TEST(WatchViewTest, CsvHeaderNamesFourFiguresPerChannel) {
  EXPECT_EQ(cli::watch_csv_header({"Dev1/ai0", "Dev1/ai1"}),
            "elapsed_s,samples,lost,Dev1/ai0_last,Dev1/ai0_min,Dev1/ai0_max,Dev1/ai0_mean,"
            "Dev1/ai1_last,Dev1/ai1_min,Dev1/ai1_max,Dev1/ai1_mean\n");
  // The comma makes the quotes necessary, and they enclose the suffix as well, since name and
  // suffix form one field.
  EXPECT_EQ(cli::watch_csv_header({"a,b"}),
            "elapsed_s,samples,lost,\"a,b_last\",\"a,b_min\",\"a,b_max\",\"a,b_mean\"\n");
}

TEST(WatchViewTest, CsvLineEachSecondEmptyWhereNothingWasRead) {
  std::vector<std::string> lines;
  const auto line = [&lines](const cli::WatchStatistics& s) {
    lines.push_back(cli::watch_csv_line(s));
  };
  cli::WatchStatistics statistics(2, 4.0);
  // Four scans at 4 S/s are exactly one second, so each of the four calls yields a line. With
  // nothing read yet, all eight figures are empty; in the later gap the last value, 0.25, stays
  // and the other three are blank.
  statistics.lose(4, line);
  const double first[] = {1.0, -1.0, 2.0, -2.0, 3.0, -3.0, 0.25, -4.0};
  statistics.add(first, 4, line);
  statistics.lose(4, line);
  const double second[] = {0.1, 5.0, 0.2, 6.0, 0.3, 7.0, 0.4, 8.0};
  statistics.add(second, 4, line);
  const std::vector<std::string> expected{
      "1,0,4,,,,,,,,\n",
      "2,4,4,0.25,0.25,3,1.5625,-4,-4,-1,-2.5\n",
      "3,4,8,0.25,,,,-4,,,\n",
      "4,8,8,0.4,0.1,0.4,0.25,8,5,8,6.5\n",
  };
  EXPECT_EQ(lines, expected);
}

TEST(WatchViewTest, ViewShowsCountsColumnsAndEachChannel) {
  cli::WatchStatistics statistics(2, 10.0);
  const double values[] = {1.0, -0.5, 3.0, -0.25};
  statistics.add(values, 2, nullptr);
  statistics.lose(3, nullptr);
  // Five scans at 10 S/s make 0.5 s, so the figures of the last second equal those of the whole
  // run. An empty note adds no line.
  const std::vector<std::string> lines =
      cli::watch_view_lines(statistics, {"Dev1/ai0", "Dev2/ai10"}, "");
  const std::vector<std::string> expected{
      "0.5 s, 2 samples per channel, 3 lost; Ctrl-C ends\n",
      "channel       last  min 1 s  max 1 s mean 1 s  min all  max all mean all\n",
      "Dev1/ai0    3.0000   1.0000   3.0000   2.0000   1.0000   3.0000   2.0000\n",
      "Dev2/ai10  -0.2500  -0.5000  -0.2500  -0.3750  -0.5000  -0.2500  -0.3750\n",
  };
  EXPECT_EQ(lines, expected);
  cli::WatchStatistics nothing(1, 10.0);
  const std::vector<std::string> empty = cli::watch_view_lines(nothing, {"Dev1/ai0"}, "a note");
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_EQ(empty[2], "Dev1/ai0        -        -        -        -        -        -        -\n");
  EXPECT_EQ(empty[3], "a note\n");
}

class Recorded : public cli::TextSink {
 public:
  // The bar marks where a write ends, so the test also sees that a drawing goes out in one piece.
  void write(std::string_view text) override { writes += std::string(text) + "|"; }
  std::string writes;
};

TEST(WatchViewTest, ScreenRedrawsInPlaceAtMostTenTimesASecond) {
  Recorded terminal;
  cli::WatchScreen screen(
      terminal, [&terminal](std::size_t up) { terminal.writes += "^" + std::to_string(up); });
  screen.draw({"one\n", "two\n"}, 0.0);              // drawn
  screen.draw({"too soon\n", "two\n"}, 0.05);        // not
  screen.draw({"1\n", "longer\n", "three\n"}, 0.1);  // over the first, a line more
  screen.draw({"x\n"}, 0.12, true);                  // at once, blanks where lines were
  screen.draw({std::string(100, '-') + "\n"}, 0.5);  // cut where a console would wrap it
  // The drawing at 0.05 s leaves no trace. "1" gets two blanks to cover "one". The forced drawing
  // goes up three lines and blanks the two it no longer has; the last one blanks them again, so
  // the block keeps its height, and its 100 dashes are cut to 79.
  EXPECT_EQ(terminal.writes,
            "one\ntwo\n|"
            "^21  \nlonger\nthree\n|"
            "^3x  \n      \n     \n|"
            "^3" +
                std::string(79, '-') + "\n      \n     \n|");
}

}  // namespace
