// What the benchmarks share: a pipe's far end read to its end, as a console
// or a reading program would, the wall time of a piece of work, and values
// like an acquisition's.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

// Reads `fd` until it is closed.
void drain(int fd);

double seconds_for(const std::function<void()>& work);

// A wave of `amplitude` volts with noise in the last digits, so that the
// texts vary in length and form.
std::vector<double> wave_with_noise(std::size_t count, double amplitude, double step);

}  // namespace bench
