// The acquisition as an SVG line chart: a time axis in seconds and a volts
// axis, each with ticks and labels, the input range's limits marked, one
// line per channel in its own colour with a legend. Filled as the scans
// arrive (column_extremes.h: its memory is fixed by the picture's size) and
// written whole at the end, also after a stop, with what arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/column_extremes.h"
#include "cli/output_file.h"
#include "cli/plot_scale.h"

namespace cli {

struct PlotSettings {
  std::string title;
  std::vector<std::string> channel_names;
  double rate;           // scans per second
  std::int32_t samples;  // scans planned: the time axis's length; 0: no end
  double min_volts;      // the input range
  double max_volts;
};

// The picture's geometry, in pixels; the plot area holds the data.
struct PlotLayout {
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 540;
  static constexpr int kLeft = 80;
  static constexpr int kTop = 50;
  static constexpr int kRight = 760;
  static constexpr int kBottom = 480;
  static constexpr int kColumns = kRight - kLeft;  // one per pixel
};

// The colour of the channel at `index` (RGB, "#rrggbb"); the palette repeats.
const char* channel_colour(std::size_t index);

class SvgPlot {
 public:
  explicit SvgPlot(PlotSettings settings);

  void add_scans(const double* values, std::size_t scans) { columns_.add_scans(values, scans); }
  // The whole picture; a note under the title when fewer scans than planned
  // arrived.
  void write(OutputFile& out) const;

 private:
  PlotScale volt_scale() const;
  void write_axes(OutputFile& out) const;
  void write_range_limits(OutputFile& out) const;
  void write_channel(OutputFile& out, std::size_t channel) const;
  void write_legend(OutputFile& out) const;

  PlotSettings settings_;
  ColumnExtremes columns_;
};

// `text` with the characters XML gives a meaning escaped.
std::string xml_text(const std::string& text);

}  // namespace cli
