/*
 * Turns WatchStatistics into text, either CSV fields or aligned columns, and redraws the columns
 * over themselves. The line builders keep no state; WatchScreen::draw remembers the width of each
 * line it wrote, so that the next drawing can go up by their count and blank out leftovers. Both
 * forms decide from the counts whether a value exists, and show an empty field or a dash if not.
 */
#include "cli/watch_view.h"

#include <algorithm>

#include "cli/csv_writer.h"
#include "shared/number_text.h"

namespace cli {

namespace {

constexpr const char* kFigureNames[] = {"_last", "_min", "_max", "_mean"};

// The comma comes first either way, so a missing value keeps its field and the later ones stay in
// place.
std::string shortest_or_empty(bool known, double value) {
  return known ? "," + kit::shortest_text(value) : ",";
}

// The view's columns: a channel's name, then seven values of this width.
constexpr std::size_t kColumn = 9;
constexpr int kDecimals = 4;

std::string column(const std::string& text) {
  // One blank at least: "-10.1234" gets one, and a text of nine characters or more widens its line
  // rather than touch its neighbour.
  return std::string(text.size() < kColumn ? kColumn - text.size() : 1, ' ') + text;
}

std::string volts(bool known, double value) {
  if (!known) return column("-");
  char text[kit::kNumberTextMax];
  return column(std::string(text, kit::fixed_text(value, kDecimals, text)));
}

std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string watch_csv_header(const std::vector<std::string>& channel_names) {
  std::string header = "elapsed_s,samples,lost";
  for (const std::string& name : channel_names) {
    // Name and suffix go through csv_field together, as one field.
    for (const char* figure : kFigureNames) header += "," + csv_field(name + figure);
  }
  return header + "\n";
}

std::string watch_csv_line(const WatchStatistics& statistics) {
  std::string line = kit::shortest_text(statistics.elapsed_seconds()) + "," +
                     std::to_string(statistics.samples()) + "," + std::to_string(statistics.lost());
  for (std::size_t c = 0; c < statistics.channels(); ++c) {
    const ChannelFigures figures = statistics.figures(c);
    const bool seen = figures.second.count > 0;
    // The last value outlives its second: after a second with every scan lost the channel adds
    // ",1.5,,," if 1.5 was read last.
    line += shortest_or_empty(statistics.samples() > 0, figures.last);
    line += shortest_or_empty(seen, figures.second.min);
    line += shortest_or_empty(seen, figures.second.max);
    line += shortest_or_empty(seen, figures.second.mean());
  }
  return line + "\n";
}

std::vector<std::string> watch_view_lines(const WatchStatistics& statistics,
                                          const std::vector<std::string>& channel_names,
                                          const std::string& note) {
  char elapsed[kit::kNumberTextMax];
  std::vector<std::string> lines{
      std::string(elapsed, kit::fixed_text(statistics.elapsed_seconds(), 1, elapsed)) + " s, " +
      std::to_string(statistics.samples()) + " samples per channel, " +
      std::to_string(statistics.lost()) + " lost; Ctrl-C ends"};
  std::size_t name_width = std::string("channel").size();
  for (const std::string& name : channel_names) name_width = std::max(name_width, name.size());
  std::string names = padded("channel", name_width) + column("last");
  for (const char* span : {"1 s", "all"}) {
    for (const char* figure : {"min", "max", "mean"})
      names += column(figure + std::string(" ") + span);
  }
  lines.push_back(names);
  for (std::size_t c = 0; c < statistics.channels(); ++c) {
    const ChannelFigures figures = statistics.figures(c);
    std::string line =
        padded(channel_names[c], name_width) + volts(statistics.samples() > 0, figures.last);
    // Same order as the headings above: the last second, then the whole run.
    for (const ValueSummary& span : {figures.second, figures.start}) {
      const bool seen = span.count > 0;
      line += volts(seen, span.min) + volts(seen, span.max) + volts(seen, span.mean());
    }
    lines.push_back(line);
  }
  if (!note.empty()) lines.push_back(note);
  for (std::string& line : lines) line += "\n";
  return lines;
}

void WatchScreen::draw(const std::vector<std::string>& lines, double seconds, bool now) {
  // drawn_at_ starts at -kInterval, so the first call draws at any time from 0 on.
  if (!now && seconds - drawn_at_ < kInterval) return;
  drawn_at_ = seconds;
  if (!widths_.empty()) cursor_up_(widths_.size());
  std::string text;
  std::vector<std::size_t> widths;
  // Blanks over what is left of a longer line, and over lines no longer
  // drawn, whose count the next drawing goes up by.
  for (std::size_t i = 0; i < std::max(lines.size(), widths_.size()); ++i) {
    // size() - 1 leaves out the "\n" that ends each line, so no line passed in may be empty.
    const std::string line =
        i < lines.size() ? lines[i].substr(0, std::min(lines[i].size() - 1, kWidth)) : "";
    const std::size_t before = i < widths_.size() ? widths_[i] : 0;
    text += padded(line, before) + "\n";
    // Kept at the widest so far: a line of 30 after one of 40 gets 10 blanks and counts as 40, and
    // the number of lines never falls.
    widths.push_back(std::max(line.size(), before));
  }
  widths_ = std::move(widths);
  terminal_.write(text);
}

}  // namespace cli
