// Seconds since a start, on the system's monotonic clock: a change of the
// wall clock moves neither the progress line nor the time-out.
#pragma once

#include <cstdint>

namespace voltkit {

class Stopwatch {
 public:
  Stopwatch();
  double seconds() const;

 private:
  std::int64_t start_;
};

}  // namespace voltkit
