// When the samples of a finite read are there: a pure function of the
// acquisition's elapsed time, so the pacing can be tested without a clock.
// Sample i of an acquisition (counted from 0) has been acquired once
// floor(t * rate) > i, t being the seconds since the task started.
#pragma once

#include <cmath>
#include <cstdint>

namespace nisim {

struct ReadPlan {
  std::uint64_t end;    // the read delivers samples [pos, end)
  double wait_seconds;  // how long the read waits from its call
  bool timed_out;       // not every requested sample arrives within the time-out
};

// elapsed: seconds since the start at the time of the call; pos: first sample
// to deliver; end: one past the last sample wanted; timeout: seconds, negative
// for none (DAQmx_Val_WaitInfinitely).
inline ReadPlan plan_read(double elapsed, double rate, std::uint64_t pos, std::uint64_t end,
                          double timeout) {
  const double acquired = std::floor(elapsed * rate);
  if (acquired >= static_cast<double>(end)) return {end, 0.0, false};
  const double wait_for_all = static_cast<double>(end) / rate - elapsed;
  const double wait = wait_for_all > 0.0 ? wait_for_all : 0.0;
  if (timeout < 0.0) return {end, wait, false};
  const double by_deadline = std::floor((elapsed + timeout) * rate);
  if (by_deadline >= static_cast<double>(end)) return {end, wait < timeout ? wait : timeout, false};
  const auto got = static_cast<std::uint64_t>(by_deadline);
  return {got > pos ? got : pos, timeout, true};
}

}  // namespace nisim
