// Times Grabtest's listing of a million values into a pipe against two
// printf loops over the same values and the same pipe: one that flushes
// after every line (what a line end does elsewhere in the programs) and one
// that leaves the buffering to stdio. Prints the times and their ratios;
// exits with 1 when the listing misses its targets (at least 10 times faster
// than the flushed loop, no slower than the unflushed one).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_support.h"
#include "grabtest/listing_writer.h"

namespace {

constexpr std::size_t kValues = 1000000;
constexpr int kRounds = 5;

using Listing = std::function<void(std::FILE*, const std::vector<double>&)>;

}  // namespace

int main() {
  const bench::DrainedPipe pipe;
  std::FILE* out = pipe.out();
  if (out == nullptr) return 1;

  // Voltages as an acquisition gives them: a +-5 V wave with some noise.
  const std::vector<double> values = bench::wave_with_noise(kValues, 5.0, 0.00628);
  const Listing listing = [](std::FILE* f, const std::vector<double>& v) {
    console::ConsoleWriter writer{console::OutputChannel(fileno(f))};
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
    const auto time = [&](const Listing& way) {
      return bench::seconds_for([&] {
        way(out, values);
        std::fflush(out);
      });
    };
    best_listing = std::min(best_listing, time(listing));
    best_flushed = std::min(best_flushed, time(printf_flushed));
    best_unflushed = std::min(best_unflushed, time(printf_unflushed));
  }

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
