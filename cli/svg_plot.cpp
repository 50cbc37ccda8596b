/*
 * Draws a run as an SVG picture of voltage over time. The scans are reduced in columns_ to a
 * maximum and a minimum per column and channel, and the traces are drawn from these. write() emits
 * the elements in painting order, later ones lying over earlier ones. The axes, range limits and
 * traces each derive their volt scale from the same settings and extremes, so they line up as long
 * as no scans are added during a write.
 */
#include "cli/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cli/plot_scale.h"
#include "shared/number_text.h"

namespace cli {

namespace {

using L = PlotLayout;

// Distinct on white and from the black axes and grey marks.
constexpr const char* kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#e377c2", "#17becf", "#bcbd22"};
constexpr int kTimeTicks = 8;
constexpr int kVoltTicks = 8;
// Room around the input range and the data, so that the range's limits and
// every mark show inside the frame.
constexpr double kRangeMargin = 0.05;
constexpr int kLegendLeft = L::kRight + 20;
constexpr int kLegendRow = 18;
// Whole rows that fit beside the plot's height; the division drops a partial row.
constexpr int kLegendRows = (L::kBottom - L::kTop) / kLegendRow;

// A coordinate to a tenth of a pixel.
std::string px(double value) {
  char text[kit::kNumberTextMax];
  return std::string(text, kit::fixed_text(value, 1, text));
}

std::string number(double value) { return kit::shortest_text(value); }

// The axis spans the run, or the span a run without end has reached.
PlotScale time_scale(const ColumnExtremes& columns, double rate) {
  // Samples over rate gives seconds: 5000 samples at 1000 per second make an axis from 0 to 5 s.
  return PlotScale(0.0, static_cast<double>(columns.samples()) / rate, L::kLeft, L::kRight);
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) +
         "\" " + style + "/>\n";
}

// `text` is escaped here, but `attributes` goes out as it is, so channel names, titles and the
// like belong only in `text`.
std::string text_at(double x, double y, const std::string& attributes, const std::string& text) {
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"" + (attributes.empty() ? "" : " ") +
         attributes + ">" + xml_text(text) + "</text>\n";
}

}  // namespace

const char* channel_colour(std::size_t index) {
  // The nine colours repeat: channel index 9 gets the colour of index 0.
  return kPalette[index % (sizeof kPalette / sizeof kPalette[0])];
}

// Goes over the original characters once, so the ampersand of an entity just added is not escaped
// again.
std::string xml_text(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// columns_ is built from settings_, as the parameter has been moved from by then; this relies on
// settings_ being declared before columns_ in the class.
SvgPlot::SvgPlot(PlotSettings settings)
    : settings_(std::move(settings)),
      columns_(settings_.samples, L::kColumns, settings_.channel_names.size()) {}

// The input range, widened to the data's extremes: a value beyond the range
// (a driver that clips at a wider device range) still shows.
PlotScale SvgPlot::volt_scale() const {
  double low = settings_.min_volts;
  double high = settings_.max_volts;
  double data_low = 0.0;
  double data_high = 0.0;
  if (columns_.extent(data_low, data_high)) {
    low = std::min(low, data_low);
    high = std::max(high, data_high);
  }
  const double margin = (high - low) * kRangeMargin;
  // Bottom comes before top because SVG's y grows downward: the lowest voltage belongs at the
  // larger y. For a range of -10 to 10 V and data up to 12 V, the margin is 22 * 0.05 = 1.1, and
  // the scale runs from -11.1 to 13.1 V.
  return PlotScale(low - margin, high + margin, L::kBottom, L::kTop);
}

void SvgPlot::write(OutputFile& out) const {
  const std::string width = std::to_string(L::kWidth);
  const std::string height = std::to_string(L::kHeight);
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  out.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
            "\" viewBox=\"0 0 " + width + " " + height +
            "\" font-family=\"sans-serif\" font-size=\"12\">\n");
  out.write("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
  out.write(
      text_at(L::kWidth / 2.0, 22, "text-anchor=\"middle\" font-size=\"15\"", settings_.title));
  // A run without end has `samples` 0 and no planned length to fall short of, so it gets no such
  // note.
  if (settings_.samples > 0 && columns_.scans_added() < settings_.samples) {
    out.write(text_at(L::kWidth / 2.0, 40, "text-anchor=\"middle\" fill=\"#555555\"",
                      "stopped after " + std::to_string(columns_.scans_added()) + " of " +
                          std::to_string(settings_.samples) + " samples"));
  }
  write_axes(out);
  write_range_limits(out);
  // Each channel's path refers to this clip by its id; it keeps strokes and their round caps from
  // painting over the frame's surroundings.
  out.write("<clipPath id=\"plot-clip\"><rect x=\"" + px(L::kLeft) + "\" y=\"" + px(L::kTop) +
            "\" width=\"" + px(L::kRight - L::kLeft) + "\" height=\"" + px(L::kBottom - L::kTop) +
            "\"/></clipPath>\n");
  for (std::size_t c = 0; c < columns_.channels(); ++c) write_channel(out, c);
  write_legend(out);
  out.write("</svg>\n");
}

void SvgPlot::write_axes(OutputFile& out) const {
  const std::string grid = "stroke=\"#e6e6e6\"";
  const std::string tick = "stroke=\"#000000\"";
  const PlotScale times = time_scale(columns_, settings_.rate);
  for (const Tick& t : times.ticks(kTimeTicks)) {
    const double x = times.pixel(t.value);
    out.write(line(x, L::kTop, x, L::kBottom, grid));
    out.write(line(x, L::kBottom, x, L::kBottom + 5, tick));
    out.write(text_at(x, L::kBottom + 19, "text-anchor=\"middle\"", t.label));
  }
  const PlotScale volts = volt_scale();
  for (const Tick& t : volts.ticks(kVoltTicks)) {
    const double y = volts.pixel(t.value);
    out.write(line(L::kLeft, y, L::kRight, y, grid));
    out.write(line(L::kLeft - 5, y, L::kLeft, y, tick));
    // A text's y is its baseline, so 4 pixels down sets the label about level with its tick.
    out.write(text_at(L::kLeft - 8, y + 4, "text-anchor=\"end\"", t.label));
  }
  // Drawn after the grid so that the frame covers the grid lines' ends; without fill "none" it
  // would hide the grid.
  out.write("<rect id=\"plot-area\" x=\"" + px(L::kLeft) + "\" y=\"" + px(L::kTop) + "\" width=\"" +
            px(L::kRight - L::kLeft) + "\" height=\"" + px(L::kBottom - L::kTop) +
            "\" fill=\"none\" stroke=\"#000000\"/>\n");
  out.write(
      text_at((L::kLeft + L::kRight) / 2.0, L::kHeight - 14, "text-anchor=\"middle\"", "time (s)"));
  // The text sits at 0,0 because the transform places it: first the shift to the left edge's
  // middle, then the quarter turn that makes it read upwards. Any other x and y would be turned
  // too.
  out.write(text_at(0, 0,
                    "text-anchor=\"middle\" transform=\"translate(22 " +
                        px((L::kTop + L::kBottom) / 2.0) + ") rotate(-90)\"",
                    "voltage (V)"));
}

void SvgPlot::write_range_limits(OutputFile& out) const {
  const std::string style = "stroke=\"#888888\" stroke-dasharray=\"6 4\"";
  const PlotScale scale = volt_scale();
  for (const auto& [volts, name] : {std::pair<double, const char*>(settings_.max_volts, "max "),
                                    std::pair<double, const char*>(settings_.min_volts, "min ")}) {
    const double y = scale.pixel(volts);
    out.write(line(L::kLeft, y, L::kRight, y, "class=\"range-limit\" " + style));
    // The maximum's label goes above its line and the minimum's below, which keeps both out of the
    // band between the limits.
    const double label_y = volts == settings_.max_volts ? y - 4 : y + 13;
    out.write(text_at(L::kRight - 4, label_y, "text-anchor=\"end\" fill=\"#888888\"",
                      std::string("range ") + name + number(volts) + " V"));
  }
}

// Each column becomes a vertical stroke between the channel's maximum and minimum, joined to the
// next by a short line, so a brief spike shows even when many scans share a column.
void SvgPlot::write_channel(OutputFile& out, std::size_t channel) const {
  const PlotScale volts = volt_scale();
  std::string path;
  double last_y = 0.0;
  // Stops at the first column without data, so a run that ended early has its trace end there.
  for (std::size_t column = 0; column < columns_.columns() && columns_.filled(column); ++column) {
    // Agrees with time_scale(), where the rate cancels out: a scan halfway through the samples
    // lands halfway across the plot.
    const double x = L::kLeft + columns_.centre_scan(column) /
                                    static_cast<double>(columns_.samples()) *
                                    (L::kRight - L::kLeft);
    double first = volts.pixel(columns_.maximum(column, channel));
    double second = volts.pixel(columns_.minimum(column, channel));
    // The line goes on from the end nearer to where it was.
    if (!path.empty() && std::fabs(second - last_y) < std::fabs(first - last_y)) {
      // With the last point at y 100 and this column from 40 to 90, the distances are 60 and 10,
      // so the stroke starts at 90 and ends at 40, which the next column then compares with.
      std::swap(first, second);
    }
    // A lone column still shows: a segment of no length gets round caps.
    path += (path.empty() ? "M" : " L") + px(x) + " " + px(first);
    path += " L" + px(x) + " " + px(second);
    last_y = second;
  }
  if (path.empty()) return;
  out.write("<path class=\"channel\" fill=\"none\" stroke=\"" +
            std::string(channel_colour(channel)) +
            "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\" "
            "clip-path=\"url(#plot-clip)\" d=\"" +
            path + "\"/>\n");
}

void SvgPlot::write_legend(OutputFile& out) const {
  const std::size_t count = settings_.channel_names.size();
  // When the names do not all fit, the last row is kept for the count of the rest. If 20 rows fit,
  // 25 channels give 19 names and "and 6 more".
  const std::size_t shown = count <= kLegendRows ? count : kLegendRows - 1;
  for (std::size_t c = 0; c < shown; ++c) {
    const double y = L::kTop + 10 + static_cast<double>(c) * kLegendRow;
    out.write(line(kLegendLeft, y, kLegendLeft + 22, y,
                   "stroke=\"" + std::string(channel_colour(c)) + "\" stroke-width=\"3\""));
    out.write(text_at(kLegendLeft + 28, y + 4, "", settings_.channel_names[c]));
  }
  if (shown < count) {
    out.write(text_at(kLegendLeft, L::kTop + 10 + static_cast<double>(shown) * kLegendRow + 4, "",
                      "and " + std::to_string(count - shown) + " more"));
  }
}

}  // namespace cli
