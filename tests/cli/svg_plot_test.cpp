// The picture: pixel columns keep each channel's extremes in fixed memory,
// the axes get round ticks, and the SVG holds every part of the chart.
#include "cli/svg_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/column_extremes.h"
#include "cli/plot_scale.h"
#include "tests/cli/voltkit_test_files.h"

namespace {

using cli::ColumnExtremes;

// Four samples need no more than four of the ten columns asked for, and as three scans arrive the
// last column stays unfilled.
TEST(ColumnExtremesTest, OneColumnPerScanWhenTheyFit) {
  ColumnExtremes columns(4, 10, 2);
  ASSERT_EQ(columns.columns(), 4u);
  const double scans[] = {1, -1, 2, -2, 3, -3};
  columns.add_scans(scans, 3);
  EXPECT_EQ(columns.scans_added(), 3);
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_TRUE(columns.filled(c));
    EXPECT_EQ(columns.centre_scan(c), static_cast<double>(c));
    EXPECT_EQ(columns.minimum(c, 0), c + 1.0);
    EXPECT_EQ(columns.maximum(c, 1), -(c + 1.0));
  }
  EXPECT_FALSE(columns.filled(3));
}

// 10 scans over 4 columns: 0-2, 3-4, 5-7, 8-9; each column holds the extremes
// of its own scans, also when they come in pieces that split columns.
TEST(ColumnExtremesTest, ManyScansPerColumnKeepTheirExtremes) {
  ColumnExtremes columns(10, 4, 1);
  const double values[] = {5, -1, 2, 7, 0, 3, 3, 3, -9, 4};
  // The first piece ends inside column 1, after scan 3 with its 7. Scan 4 brings the 0 in the next
  // call, so the column must carry its extremes over to end at 0 and 7.
  columns.add_scans(values, 4);
  columns.add_scans(values + 4, 6);
  const double low[] = {-1, 0, 3, -9};
  const double high[] = {5, 7, 3, 4};
  // A centre is the mean of a column's first and last scan: scans 3 and 4 give 3.5.
  const double centre[] = {1, 3.5, 6, 8.5};
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(columns.minimum(c, 0), low[c]) << c;
    EXPECT_EQ(columns.maximum(c, 0), high[c]) << c;
    EXPECT_EQ(columns.centre_scan(c), centre[c]) << c;
  }
}

// A run without end: one scan per column until the span is outgrown, then
// pairs merge and the span doubles, in the same columns for ever.
TEST(ColumnExtremesTest, ARunWithoutEndMergesPairsOfColumnsAsItGrows) {
  // A sample count of 0 stands for a run of unknown length; the span then starts at the number of
  // columns, 4.
  ColumnExtremes columns(0, 4, 1);
  const double values[] = {5, -1, 2, 7, 0, 3, 3, 3, -9, 4, 6};
  struct After {
    std::size_t scans;
    std::int64_t span;
    std::vector<double> low, high, centre;  // of the filled columns
  };
  // The fifth scan outgrows the span of 4: 5 and -1 merge into column 0, 2 and 7 into column 1,
  // and the 0 opens column 2. Its centre is already 4.5, between scans 4 and 5, though scan 5 has
  // not come. The ninth scan doubles the span again to 16, four scans a column, so scans 8 to 10
  // give -9 to 6 around 9.5.
  const After steps[] = {
      {3, 4, {5, -1, 2}, {5, -1, 2}, {0, 1, 2}},
      {4, 4, {5, -1, 2, 7}, {5, -1, 2, 7}, {0, 1, 2, 3}},
      {5, 8, {-1, 2, 0}, {5, 7, 0}, {0.5, 2.5, 4.5}},
      {8, 8, {-1, 2, 0, 3}, {5, 7, 3, 3}, {0.5, 2.5, 4.5, 6.5}},
      {11, 16, {-1, 0, -9}, {7, 3, 6}, {1.5, 5.5, 9.5}},
  };
  std::size_t added = 0;
  for (const After& step : steps) {
    // Step counts are totals since the start, so the difference is what is still to be fed.
    columns.add_scans(values + added, step.scans - added);
    added = step.scans;
    EXPECT_EQ(columns.samples(), step.span) << step.scans;
    EXPECT_EQ(columns.columns(), 4u) << step.scans;
    for (std::size_t c = 0; c < 4; ++c) {
      EXPECT_EQ(columns.filled(c), c < step.low.size()) << step.scans << " column " << c;
      if (c >= step.low.size()) continue;
      EXPECT_EQ(columns.minimum(c, 0), step.low[c]) << step.scans << " column " << c;
      EXPECT_EQ(columns.maximum(c, 0), step.high[c]) << step.scans << " column " << c;
      EXPECT_EQ(columns.centre_scan(c), step.centre[c]) << step.scans << " column " << c;
    }
  }
}

TEST(ColumnExtremesTest, ScansBeyondTheRunAreNotKept) {
  ColumnExtremes columns(2, 4, 1);
  const double values[] = {1, 2, 100};
  // The third scan has no place in a run of two: it neither counts nor lifts the last column's
  // maximum from 2 to 100.
  columns.add_scans(values, 3);
  EXPECT_EQ(columns.scans_added(), 2);
  EXPECT_EQ(columns.maximum(1, 0), 2);
}

// A single spike among ten million samples stays in its column.
TEST(ColumnExtremesTest, ASpikeInTenMillionSamplesShows) {
  const std::int64_t samples = 10000000;
  ColumnExtremes columns(samples, 680, 1);
  std::vector<double> piece(65536, 0.0);
  const std::int64_t spike = 7654321;
  for (std::int64_t done = 0; done < samples;) {
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(piece.size()), samples - done));
    // The buffer is reused, so the spike has to be wiped before the next piece; otherwise it would
    // show in later columns too.
    std::fill(piece.begin(), piece.end(), 0.0);
    if (spike >= done && spike < done + static_cast<std::int64_t>(count)) piece[spike - done] = 9.5;
    columns.add_scans(piece.data(), count);
    done += static_cast<std::int64_t>(count);
  }
  // Scan i falls in column i * 680 / samples, rounded down: 7654321 gives 520.49, so column 520.
  // The product, 5204938280, needs the 64-bit type.
  const auto spike_column = static_cast<std::size_t>(spike * 680 / samples);
  for (std::size_t c = 0; c < columns.columns(); ++c) {
    EXPECT_EQ(columns.maximum(c, 0), c == spike_column ? 9.5 : 0.0) << c;
  }
}

TEST(PlotScaleTest, MapsValuesOntoPixelsInEitherDirection) {
  // SVG's y grows downwards, so the low value gets the larger pixel: 0 V lies at 480 - 10 * 430 /
  // 20 = 265.
  const cli::PlotScale up(-10, 10, 480, 50);
  EXPECT_EQ(up.pixel(-10), 480);
  EXPECT_EQ(up.pixel(10), 50);
  EXPECT_EQ(up.pixel(0), 265);
  const cli::PlotScale right(0, 5, 80, 760);
  EXPECT_EQ(right.pixel(2.5), 420);
}

std::vector<std::string> labels(double low, double high, int wanted) {
  std::vector<std::string> shown;
  for (const auto& tick : cli::PlotScale(low, high, 0, 1).ticks(wanted)) {
    shown.push_back(tick.label);
  }
  return shown;
}

// A step is 1, 2 or 5 times a power of ten, the first not below the span divided by the ticks
// wanted: 22 / 8 = 2.75 gives 5, 81 / 8 = 10.125 gives 20. Ticks are the multiples of the step
// inside the range, so -11 to 11 starts at -10.
TEST(PlotScaleTest, TicksAtRoundValuesWithTheirLabels) {
  using Labels = std::vector<std::string>;
  EXPECT_EQ(labels(0, 5, 8), (Labels{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(labels(-11, 11, 8), (Labels{"-10", "-5", "0", "5", "10"}));
  EXPECT_EQ(labels(0, 0.5, 8), (Labels{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
  // 0.42 / 8 is a little over 0.05, so the step is 0.1 and one decimal is enough; the narrower
  // span of 0.4 below gives 0.05 and two decimals. Zero must come out without a minus sign.
  EXPECT_EQ(labels(-0.21, 0.21, 8), (Labels{"-0.2", "-0.1", "0.0", "0.1", "0.2"}));
  EXPECT_EQ(labels(-0.2, 0.2, 8),
            (Labels{"-0.20", "-0.15", "-0.10", "-0.05", "0.00", "0.05", "0.10", "0.15", "0.20"}));
  EXPECT_EQ(labels(0, 10000000, 8),
            (Labels{"0", "2000000", "4000000", "6000000", "8000000", "10000000"}));
  EXPECT_EQ(cli::round_step(7, 8), 1);
  EXPECT_EQ(cli::round_step(13, 8), 2);
  EXPECT_EQ(cli::round_step(33, 8), 5);
  EXPECT_EQ(cli::round_step(81, 8), 20);
}

// The span 2e308 overflows to infinity, which leaves no usable step. In the second case 1e17 / 10
// = 1e16 exceeds 2^53, about 9.007e15. Both get an empty list.
TEST(PlotScaleTest, NoTicksAtTheLimitsOfDoubles) {
  EXPECT_TRUE(cli::PlotScale(-1e308, 1e308, 0, 1).ticks(8).empty());
  // Steps of 10 at 1e17: tick numbers beyond 2^53 no longer count by one.
  EXPECT_TRUE(cli::PlotScale(1e17, 1e17 + 64, 0, 1).ticks(8).empty());
}

// Draws a whole chart through a temporary file and returns its bytes. The values are interleaved
// by channel and their number is divided by the channel count, so the settings must name at least
// one channel; an empty vector gives a run with no scans.
std::string svg_of(const cli::PlotSettings& settings, const std::vector<double>& scans) {
  const std::string path = voltkit_test::fresh_path("plot");
  {
    cli::SvgPlot plot(settings);
    plot.add_scans(scans.data(), scans.size() / settings.channel_names.size());
    cli::OutputFile file(path);
    plot.write(file);
    // The file is closed before it is read back below, so that all its bytes are there.
    EXPECT_TRUE(file.close()) << file.reason();
  }
  const std::string bytes = voltkit_test::file_bytes(path);
  std::remove(path.c_str());
  return bytes;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

const cli::PlotSettings kTwoChannels{
    "Dev1/ai0:1 at 4 S/s", {"Dev1/ai0", "Dev1/ai1"}, 4.0, 4, -10.0, 10.0};

TEST(SvgPlotTest, HoldsAxesRangeLimitsOneLinePerChannelAndALegend) {
  const std::string svg = svg_of(kTwoChannels, {0, 1, 5, -5, 10, 0, -10, 2});
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  // The closing tag and its newline are 7 characters, so nothing may follow them.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find(">Dev1/ai0:1 at 4 S/s</text>"), std::string::npos);
  EXPECT_NE(svg.find(">time (s)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">voltage (V)</text>"), std::string::npos);
  EXPECT_NE(
      svg.find("<rect id=\"plot-area\" x=\"80.0\" y=\"50.0\" width=\"680.0\" height=\"430.0\""),
      std::string::npos);
  // Time ticks 0 to 1 s in steps of 0.2, volts -10 to 10 in steps of 5.
  for (const char* label : {">0.0<", ">0.2<", ">1.0<", ">-10<", ">-5<", ">0<", ">10<"}) {
    // The angle brackets pin down the whole label: ">0<" is not satisfied by the 0 in ">10<".
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(count_of(svg, "class=\"range-limit\""), 2u);
  EXPECT_NE(svg.find(">range max 10 V</text>"), std::string::npos);
  EXPECT_NE(svg.find(">range min -10 V</text>"), std::string::npos);
  EXPECT_EQ(count_of(svg, "<path class=\"channel\""), 2u);
  EXPECT_NE(svg.find("stroke=\"#1f77b4\" stroke-width=\"1.5\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#d62728\" stroke-width=\"1.5\""), std::string::npos);
  EXPECT_NE(svg.find(">Dev1/ai0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Dev1/ai1</text>"), std::string::npos);
  EXPECT_EQ(svg.find("stopped after"), std::string::npos);
}

// Scan i of 4 at x = 80 + i / 4 * 680; volts at y = 265 - v * 430 / 22.
TEST(SvgPlotTest, DrawsEachScanWhereItsTimeAndValueAre) {
  // The range of 20 V gets a margin of 1 V at both ends, hence the 22: 5 V lies at 265 - 97.7 =
  // 167.3. A column gives two points, its minimum and maximum, which coincide while it holds a
  // single scan.
  const std::string svg = svg_of(kTwoChannels, {0, 1, 5, -5, 10, 0, -10, 2});
  EXPECT_NE(svg.find("d=\"M80.0 265.0 L80.0 265.0 L250.0 167.3 L250.0 167.3 L420.0 69.5 L420.0 "
                     "69.5 L590.0 460.5 L590.0 460.5\""),
            std::string::npos)
      << svg;
}

TEST(SvgPlotTest, AStoppedRunShowsWhatArrivedAndSaysSo) {
  // The time axis keeps the planned length: scan 1 stays at x = 250 and is not stretched to the
  // right edge.
  const std::string svg = svg_of(kTwoChannels, {0, 1, 5, -5});
  EXPECT_NE(svg.find(">stopped after 2 of 4 samples</text>"), std::string::npos);
  EXPECT_NE(svg.find("d=\"M80.0 265.0 L80.0 265.0 L250.0 167.3 L250.0 167.3\""), std::string::npos);
  const std::string nothing = svg_of(kTwoChannels, {});
  EXPECT_EQ(count_of(nothing, "<path class=\"channel\""), 0u);
  EXPECT_NE(nothing.find(">stopped after 0 of 4 samples</text>"), std::string::npos);
}

// A column of many samples is a vertical stroke from its minimum to its
// maximum, joined to its neighbour at the nearer end. 2720 scans: four per
// column, centred at 80.375 + column.
TEST(SvgPlotTest, AColumnOfManySamplesSpansItsExtremes) {
  const cli::PlotSettings settings{"t", {"a"}, 1000.0, 2720, -10.0, 10.0};
  std::vector<double> scans(2720, 0.0);
  // Column 0 reaches 11 V, column 1 -11 V: the axis, widened to them, runs
  // from -12.1 to 12.1 V, y = 265 - v * 430 / 24.2.
  scans[3] = 11.0;
  scans[5] = -11.0;
  const std::string svg = svg_of(settings, scans);
  // Column 0 spans 0 to 11 V and is drawn from the top down, as its lower end, y = 265, is where
  // column 1 begins; column 1 then runs down to 460.5.
  EXPECT_NE(svg.find("d=\"M80.4 69.5 L80.4 265.0 L81.4 265.0 L81.4 460.5 L82.4 265.0 L82.4 265.0"),
            std::string::npos);
}

// Values beyond the input range widen the volts axis to them, with the same
// margin, so that every mark lies inside the frame; the range's limits stay
// where the range is. From -4 to 6 V the axis runs from -4.5 to 6.5 V:
// y = 480 - (v + 4.5) * 430 / 11.
TEST(SvgPlotTest, ValuesBeyondTheRangeWidenTheAxis) {
  const cli::PlotSettings settings{"t", {"a", "b"}, 2.0, 2, -2.0, 2.0};
  // Channel a reads 6 and 1 V, b 0 and -4 V; both share one axis, so b's 0 V lies at 480 - 4.5 *
  // 430 / 11 = 304.1.
  const std::string svg = svg_of(settings, {6.0, 0.0, 1.0, -4.0});
  EXPECT_NE(svg.find("d=\"M80.0 69.5 L80.0 69.5 L420.0 265.0 L420.0 265.0\""), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("d=\"M80.0 304.1 L80.0 304.1 L420.0 460.5 L420.0 460.5\""), std::string::npos)
      << svg;
  // The range's limits, dashed, at 2 V and -2 V.
  EXPECT_NE(svg.find("<line x1=\"80.0\" y1=\"225.9\" x2=\"760.0\" y2=\"225.9\" "
                     "class=\"range-limit\" stroke=\"#888888\" stroke-dasharray=\"6 4\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<line x1=\"80.0\" y1=\"382.3\" x2=\"760.0\" y2=\"382.3\" "
                     "class=\"range-limit\" stroke=\"#888888\" stroke-dasharray=\"6 4\"/>"),
            std::string::npos)
      << svg;
  for (const char* label : {">6<", ">-4<"}) EXPECT_NE(svg.find(label), std::string::npos) << label;
}

TEST(SvgPlotTest, TenMillionSamplesStayASmallFile) {
  const cli::PlotSettings settings{"t", {"a", "b"}, 1e5, 10000000, -10.0, 10.0};
  cli::SvgPlot plot(settings);
  std::vector<double> piece(2 * 50000);
  for (int p = 0; p < 200; ++p) {
    for (std::size_t i = 0; i < piece.size(); ++i)
      piece[i] = ((p * 31 + i * 17) % 2001) / 100.0 - 10;
    plot.add_scans(piece.data(), 50000);
  }
  const std::string path = voltkit_test::fresh_path("plot");
  cli::OutputFile file(path);
  plot.write(file);
  ASSERT_TRUE(file.close());
  const std::string svg = voltkit_test::file_bytes(path);
  std::remove(path.c_str());
  EXPECT_LT(svg.size(), 100000u);
  // Both channels have 680 columns of two points; the first point is an M, which leaves 1359 L
  // commands for a path and 2718 in all. The count follows the columns, not the samples.
  EXPECT_EQ(count_of(svg, " L"), 2 * (2 * 680 - 1));
}

TEST(SvgPlotTest, EscapesTextAndCutsALongLegendShort) {
  EXPECT_EQ(cli::xml_text("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
  cli::PlotSettings settings{"<64>", {}, 10.0, 1, -1.0, 1.0};
  for (int c = 0; c < 64; ++c) settings.channel_names.push_back("Dev1/ai" + std::to_string(c));
  const std::string svg = svg_of(settings, std::vector<double>(64, 0.5));
  EXPECT_NE(svg.find(">&lt;64&gt;</text>"), std::string::npos);
  // The legend has room for 22 names, ai0 to ai21, and a closing line counts the other 42; paths
  // are still drawn for all 64.
  EXPECT_NE(svg.find(">Dev1/ai21</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">Dev1/ai22</text>"), std::string::npos);
  EXPECT_NE(svg.find(">and 42 more</text>"), std::string::npos);
  EXPECT_EQ(count_of(svg, "<path class=\"channel\""), 64u);
}

// Index 9 wraps round to the first colour. The contents are compared, not the pointers.
TEST(SvgPlotTest, PaletteRepeatsAfterNineColours) {
  EXPECT_STREQ(cli::channel_colour(0), "#1f77b4");
  EXPECT_STREQ(cli::channel_colour(9), "#1f77b4");
  EXPECT_STRNE(cli::channel_colour(1), cli::channel_colour(8));
}

}  // namespace
