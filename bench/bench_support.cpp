/*
 * Gives the benchmarks a pipe that a thread keeps emptying, so a writer blocks only until the
 * reader catches up, plus timing and repeatable input values.
 */
#include "bench/bench_support.h"

#include <unistd.h>

#include <chrono>
#include <cmath>

namespace bench {

namespace {

void drain(int fd) {
  std::vector<char> sink(std::size_t{64} * 1024);
  while (read(fd, sink.data(), sink.size()) > 0) {
  }
}

}  // namespace

DrainedPipe::DrainedPipe() {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    return;
  }
  far_ = fds[0];
  near_ = fds[1];
  reader_ = std::thread(drain, far_);
  out_ = fdopen(near_, "w");
  if (out_ == nullptr) std::perror("fdopen");
}

DrainedPipe::~DrainedPipe() {
  // The reader sees the end of input only once the near end is closed, so this comes before the
  // join; fclose also closes near_. far_ goes last, as the thread reads from it until then.
  if (out_ != nullptr) {
    std::fclose(out_);
  } else if (near_ >= 0) {
    close(near_);
  }
  if (reader_.joinable()) reader_.join();
  if (far_ >= 0) close(far_);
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
    // The remainder, 0 to 2000, becomes -0.001 to 0.001, the same in every run: i = 1 leaves 1207,
    // so 0.000207.
    const double noise = static_cast<double>((i * 2654435761u) % 2001) * 1e-6 - 0.001;
    values[i] = wave + noise;
  }
  return values;
}

}  // namespace bench
