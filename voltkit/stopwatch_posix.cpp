/*
 * Keeps the steady clock's nanosecond count from construction and turns its difference from a
 * later reading into seconds.
 */
#include <chrono>

#include "voltkit/stopwatch.h"

namespace voltkit {

namespace {

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Stopwatch::Stopwatch() : start_(now_ns()) {}

double Stopwatch::seconds() const { return static_cast<double>(now_ns() - start_) * 1e-9; }

}  // namespace voltkit
