// Times voltkit's CSV writer against Grabtest's listing, 10^7 values each
// into a pipe: the CSV of one channel (10^7 rows, each with its time) and of
// four (2.5 * 10^6 rows), written in pieces as an acquisition hands them on
// and flushed after each. Prints the wall time per value of each and their
// ratios; exits with 1 when either CSV takes more than 1.5 times the
// listing's time per value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "cli/csv_writer.h"
#include "cli/output_file.h"
#include "cli/scan_stream.h"
#include "grabtest/listing_writer.h"

namespace {

constexpr std::size_t kValues = 10000000;
constexpr int kRounds = 3;
constexpr double kTarget = 1.5;

// The CSV of `channels` channels, in pieces of the stream's size.
void write_csv(const std::string& pipe, const std::vector<double>& values, std::size_t channels) {
  cli::OutputFile file(pipe);
  cli::CsvWriter csv(file, 1000.0, channels);
  const std::size_t piece = cli::kPieceValues / channels * channels;
  for (std::size_t at = 0; at < values.size(); at += piece) {
    const std::size_t count = std::min(piece, values.size() - at);
    csv.write_scans(values.data() + at, count / channels);
    file.flush();
  }
  file.close();
}

}  // namespace

int main() {
  const bench::DrainedPipe pipe;
  std::FILE* out = pipe.out();
  if (out == nullptr) return 1;
  const std::string pipe_path = "/dev/fd/" + std::to_string(pipe.fd());
  // Voltages as the stand-in gives them: noise in the last bits, so that
  // most texts need all their digits.
  const std::vector<double> values = bench::wave_with_noise(kValues, 1.5, 0.0628);

  // Rounds interleave the three, each keeps its best.
  double listing = INFINITY, one_channel = INFINITY, four_channels = INFINITY;
  for (int round = 0; round < kRounds; ++round) {
    listing = std::min(listing, bench::seconds_for([&] {
                         console::ConsoleWriter writer{console::OutputChannel(pipe.fd())};
                         grabtest::write_listing(writer, values.data(), values.size());
                       }));
    one_channel =
        std::min(one_channel, bench::seconds_for([&] { write_csv(pipe_path, values, 1); }));
    four_channels =
        std::min(four_channels, bench::seconds_for([&] { write_csv(pipe_path, values, 4); }));
  }

  const auto per_value = [](double seconds) { return seconds / kValues * 1e9; };
  std::printf("%zu values into a pipe, best of %d rounds, wall time per value\n", kValues, kRounds);
  std::printf("  listing (grabtest)      %6.1f ns\n", per_value(listing));
  std::printf("  CSV, one channel        %6.1f ns   %5.2fx the listing's\n", per_value(one_channel),
              one_channel / listing);
  std::printf("  CSV, four channels      %6.1f ns   %5.2fx the listing's\n",
              per_value(four_channels), four_channels / listing);
  const bool met = one_channel <= kTarget * listing && four_channels <= kTarget * listing;
  std::printf("target (<= %.1fx): %s\n", kTarget, met ? "met" : "missed");
  return met ? 0 : 1;
}
