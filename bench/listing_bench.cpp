// Times Grabtest's listing of a million values into a pipe against two
// printf loops over the same values and the same pipe: one that flushes
// after every line (what a line end does elsewhere in the programs) and one
// that leaves the buffering to stdio. Prints the times and their ratios;
// exits with 1 when the listing misses its targets (at least 10 times faster
// than the flushed loop, no slower than the unflushed one).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "listing_writer.h"

namespace {

constexpr std::size_t kValues = 1000000;
constexpr int kRounds = 5;

// Voltages as an acquisition gives them: a ±5 V wave with some noise, so
// the texts vary in length and form.
std::vector<double> make_values() {
  std::vector<double> values(kValues);
  for (std::size_t i = 0; i < kValues; ++i) {
    const double wave = 5.0 * std::sin(static_cast<double>(i) * 0.00628);
    const double noise = static_cast<double>((i * 2654435761u) % 2001) * 1e-6 - 0.001;
    values[i] = wave + noise;
  }
  return values;
}

// Reads the pipe's far end until it is closed, as a console or a program
// reading Grabtest's output would.
void drain(int fd) {
  std::vector<char> sink(std::size_t{64} * 1024);
  while (read(fd, sink.data(), sink.size()) > 0) {
  }
}

using Listing = std::function<void(std::FILE*, const std::vector<double>&)>;

double seconds_for(const Listing& listing, std::FILE* out, const std::vector<double>& values) {
  const auto start = std::chrono::steady_clock::now();
  listing(out, values);
  std::fflush(out);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    return 1;
  }
  std::thread reader(drain, fds[0]);
  std::FILE* out = fdopen(fds[1], "w");
  if (out == nullptr) {
    std::perror("fdopen");
    close(fds[1]);
    reader.join();
    close(fds[0]);
    return 1;
  }

  const std::vector<double> values = make_values();
  const Listing listing = [](std::FILE* f, const std::vector<double>& v) {
    console::ConsoleWriter writer{console::OutputChannel(f)};
    grabtest::write_listing(writer, v.data(), v.size());
  };
  const Listing printf_flushed = [](std::FILE* f, const std::vector<double>& v) {
    for (double value : v) {
      std::fprintf(f, "%g\n", value);
      std::fflush(f);
    }
  };
  const Listing printf_unflushed = [](std::FILE* f, const std::vector<double>& v) {
    for (double value : v) std::fprintf(f, "%g\n", value);
  };

  // Rounds interleave the three, and each keeps its best round, so that a
  // busy moment on the machine does not count against one of them alone.
  double best_listing = INFINITY, best_flushed = INFINITY, best_unflushed = INFINITY;
  for (int round = 0; round < kRounds; ++round) {
    best_listing = std::min(best_listing, seconds_for(listing, out, values));
    best_flushed = std::min(best_flushed, seconds_for(printf_flushed, out, values));
    best_unflushed = std::min(best_unflushed, seconds_for(printf_unflushed, out, values));
  }
  std::fclose(out);
  reader.join();
  close(fds[0]);

  const double vs_flushed = best_flushed / best_listing;
  const double vs_unflushed = best_unflushed / best_listing;
  std::printf("%zu values into a pipe, best of %d rounds\n", kValues, kRounds);
  std::printf("  listing (grabtest)          %8.3f s\n", best_listing);
  std::printf("  printf, flush every line    %8.3f s   %6.1fx the listing's time\n", best_flushed,
              vs_flushed);
  std::printf("  printf, stdio buffering     %8.3f s   %6.2fx the listing's time\n", best_unflushed,
              vs_unflushed);
  const bool met = vs_flushed >= 10.0 && vs_unflushed >= 1.0;
  std::printf("targets (>= 10x, >= 1x): %s\n", met ? "met" : "missed");
  return met ? 0 : 1;
}
