// voltkit watch's two forms of its figures (watch_statistics.h): on a
// terminal a block of lines redrawn in place at most ten times a second;
// on a pipe or a file one CSV line per second of the sample clock, under a
// header "elapsed_s,samples,lost,<channel>_last,<channel>_min,...".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/text_sink.h"
#include "cli/watch_statistics.h"

namespace cli {

// "elapsed_s,samples,lost" and each channel's "_last", "_min", "_max",
// "_mean", each field as the CSV of acquire has its header's; "\n" ends it.
std::string watch_csv_header(const std::vector<std::string>& channel_names);

// The second that has just ended: the time and the counts per channel,
// then each channel's last value and the second's extremes and mean, every
// number in its shortest form, a field empty where no value was read.
std::string watch_csv_line(const WatchStatistics& statistics);

// The block a terminal shows: a line of the time and the counts, a line of
// the columns' names, a line per channel, and `note` (the last warning)
// when there is one; "\n" ends each line.
std::vector<std::string> watch_view_lines(const WatchStatistics& statistics,
                                          const std::vector<std::string>& channel_names,
                                          const std::string& note);

class WatchScreen {
 public:
  static constexpr double kInterval = 0.1;  // seconds between drawings, at least
  // Columns a line may take: one more would wrap on an 80-column console
  // and throw the count of lines to go up by.
  static constexpr std::size_t kWidth = 79;

  // `cursor_up(n)` moves the terminal's cursor n lines up, to the start of
  // the line (the oldest consoles know no escape sequences).
  WatchScreen(TextSink& terminal, std::function<void(std::size_t)> cursor_up)
      : terminal_(terminal), cursor_up_(std::move(cursor_up)) {}

  // Draws `lines` over the block drawn before, when kInterval has passed
  // since it was (`seconds` of a monotonic clock), or when `now`.
  void draw(const std::vector<std::string>& lines, double seconds, bool now = false);

 private:
  TextSink& terminal_;
  std::function<void(std::size_t)> cursor_up_;
  double drawn_at_ = -kInterval;
  std::vector<std::size_t> widths_;  // of the lines on the terminal
};

}  // namespace cli
