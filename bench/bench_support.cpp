#include "bench_support.h"

#include <unistd.h>

#include <chrono>
#include <cmath>

namespace bench {

void drain(int fd) {
  std::vector<char> sink(std::size_t{64} * 1024);
  while (read(fd, sink.data(), sink.size()) > 0) {
  }
}

double seconds_for(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> wave_with_noise(std::size_t count, double amplitude, double step) {
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double wave = amplitude * std::sin(static_cast<double>(i) * step);
    const double noise = static_cast<double>((i * 2654435761u) % 2001) * 1e-6 - 0.001;
    values[i] = wave + noise;
  }
  return values;
}

}  // namespace bench
