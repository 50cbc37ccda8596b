// The progress of a run on one line of a terminal, redrawn in place at most
// ten times a second and cleared at the end: samples so far, percent,
// elapsed and expected time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/text_sink.h"

namespace cli {

// "1200 of 5000 samples (24%), 1.2 s of 5.0 s"; of a run without end
// (`total` 0) "1200 samples, 1.2 s".
std::string progress_text(std::int64_t done, std::int64_t total, double elapsed_seconds,
                          double expected_seconds);

class ProgressLine {
 public:
  static constexpr double kInterval = 0.1;  // seconds between drawings, at least

  // Draws on `terminal`; null draws nothing (standard error is no terminal).
  ProgressLine(TextSink* terminal, std::int64_t total, double expected_seconds)
      : terminal_(terminal), total_(total), expected_seconds_(expected_seconds) {}

  // Redraws the line when kInterval has passed since the last drawing.
  void update(std::int64_t done, double elapsed_seconds);
  // Removes the line, leaving the cursor where it began.
  void clear();

 private:
  TextSink* terminal_;
  std::int64_t total_;
  double expected_seconds_;
  double drawn_at_ = -kInterval;
  std::size_t width_ = 0;  // of the line on the terminal
};

}  // namespace cli
