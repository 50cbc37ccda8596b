/*
 * Words a run's progress and keeps it drawn in place on one terminal line. update() overwrites the
 * last drawing and remembers its width, which clear() needs to blank it.
 */
#include "cli/progress_line.h"

#include "shared/number_text.h"

namespace cli {

namespace {

std::string seconds_text(double seconds) {
  char text[kit::kNumberTextMax];
  return std::string(text, kit::fixed_text(seconds, 1, text)) + " s";
}

}  // namespace

std::string progress_text(std::int64_t done, std::int64_t total, double elapsed_seconds,
                          double expected_seconds) {
  if (total == 0) return std::to_string(done) + " samples, " + seconds_text(elapsed_seconds);
  // Integer division rounds down: 4999 of 5000 is 99%, so 100% waits for the last sample.
  const std::int64_t percent = done * 100 / total;
  return std::to_string(done) + " of " + std::to_string(total) + " samples (" +
         std::to_string(percent) + "%), " + seconds_text(elapsed_seconds) + " of " +
         seconds_text(expected_seconds);
}

void ProgressLine::update(std::int64_t done, double elapsed_seconds) {
  if (terminal_ == nullptr || elapsed_seconds - drawn_at_ < kInterval) return;
  drawn_at_ = elapsed_seconds;
  const std::string text = progress_text(done, total_, elapsed_seconds, expected_seconds_);
  // A carriage return and blanks over what is left of a longer line: the
  // oldest consoles know no escape sequences.
  const std::size_t blanks = width_ > text.size() ? width_ - text.size() : 0;
  terminal_->write("\r" + text + std::string(blanks, ' '));
  // Equals the wider of the old and new line: after 40 characters, a text of 35 gets 5 blanks and
  // the width stays 40 until clear().
  width_ = text.size() + blanks;
}

void ProgressLine::clear() {
  if (terminal_ == nullptr || width_ == 0) return;
  terminal_->write("\r" + std::string(width_, ' ') + "\r");
  width_ = 0;
}

}  // namespace cli
