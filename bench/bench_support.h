// What the benchmarks share: a pipe's far end read to its end, as a console
// or a reading program would, the wall time of a piece of work, and values
// like an acquisition's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "shared/pinned.h"

namespace bench {

// A pipe whose far end a thread of its own reads to the end, as a console
// or a reading program would.
class DrainedPipe : kit::Pinned {
 public:
  DrainedPipe();
  // Closes the near end and waits for the reader.
  ~DrainedPipe();

  // Null when the pipe could not be made (the reason is printed).
  std::FILE* out() const { return out_; }
  int fd() const { return near_; }

 private:
  int near_ = -1;
  int far_ = -1;
  std::FILE* out_ = nullptr;
  std::thread reader_;
};

double seconds_for(const std::function<void()>& work);

// A wave of `amplitude` volts with noise in the last digits, so that the
// texts vary in length and form.
std::vector<double> wave_with_noise(std::size_t count, double amplitude, double step);

}  // namespace bench
