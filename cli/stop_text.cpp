/*
 * Words the closing lines of a run from its counts and keeps no state. stop_text() takes the
 * stop's word from the exit status and the ratio from count_of(), which leaves out a total of 0.
 */
#include "cli/stop_text.h"

#include "cli/exit_status.h"
#include "shared/number_text.h"

namespace cli {

namespace {

const char* stop_word(int status) {
  if (status == kExitTerminated) return "terminated";
  if (status == kExitHungUp) return "hung up";
  return "interrupted";
}

}  // namespace

std::string summary_text(std::int64_t kept, std::int64_t lost, std::int64_t gaps,
                         double backlog_seconds, double queue_seconds) {
  char backlog[kit::kNumberTextMax];
  return std::to_string(kept) + " samples per channel kept, " + std::to_string(lost) + " lost in " +
         std::to_string(gaps) + (gaps == 1 ? " gap" : " gaps") + "; largest queue backlog " +
         std::string(backlog, kit::fixed_text(backlog_seconds, 1, backlog)) + " s of " +
         kit::shortest_text(queue_seconds) + " s";
}

std::string count_of(std::int64_t count, std::int64_t total) {
  return total > 0 ? std::to_string(count) + " of " + std::to_string(total) : std::to_string(count);
}

std::string stop_text(int status, std::int64_t read, std::int64_t total, std::int64_t unwritten) {
  const std::string counted = std::string(stop_word(status)) + "; " + count_of(read, total);
  if (unwritten == 0) return counted + " samples kept";
  // The unwritten rows are part of those read: 400 read with 120 unwritten means that 280 reached
  // the CSV.
  return counted + " samples read, the last " + std::to_string(unwritten) + " rows not written";
}

}  // namespace cli
