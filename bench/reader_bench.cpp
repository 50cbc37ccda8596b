// Times the number reader taking a 100 MiB line from a pipe on standard
// input, as the programs do, against read(2) in 64 KiB blocks draining the
// same bytes from the same kind of pipe. Lines: blanks before the answers,
// leading zeros of the rate, zeros after its decimal point. Prints bytes per
// second and the ratios; exits with 1 when the reader takes more than 1.5
// times as long as read() on any line or reads a wrong value.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/number_reader.h"

namespace {

constexpr std::size_t kFill = std::size_t{100} << 20;
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr int kRounds = 15;
constexpr double kTarget = 1.5;  // the reader's time over read()'s, at most

struct Line {
  const char* name;
  std::string head;
  char fill;
  std::string tail;
  std::size_t size() const { return head.size() + kFill + tail.size(); }
};

// Writes the line into `fd` and closes it: the end of input follows it.
void write_line(int fd, const Line& line) {
  const std::vector<char> chunk(kChunk, line.fill);
  bool ok = write(fd, line.head.data(), line.head.size()) >= 0;
  for (std::size_t left = kFill; ok && left > 0;) {
    const std::size_t n = std::min(left, chunk.size());
    const ssize_t written = write(fd, chunk.data(), n);
    ok = written > 0;
    if (ok) left -= static_cast<std::size_t>(written);
  }
  if (ok) ok = write(fd, line.tail.data(), line.tail.size()) >= 0;
  if (!ok) std::perror("write");
  close(fd);
}

// What a round does with standard input; false when it went wrong.
using Consumer = std::function<bool()>;

// The line through a fresh pipe onto standard input; the seconds the
// consumer took, or NaN when it failed.
double seconds_for(const Line& line, const Consumer& consume) {
  int fds[2];
  if (pipe(fds) != 0 || dup2(fds[0], 0) < 0) {
    std::perror("pipe");
    return NAN;
  }
  close(fds[0]);
  const auto start = std::chrono::steady_clock::now();
  std::thread writer(write_line, fds[1], std::cref(line));
  const bool ok = consume();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  writer.join();
  return ok ? seconds : NAN;
}

bool read_blocks() {
  std::vector<char> block(std::size_t{64} * 1024);
  ssize_t n;
  while ((n = read(0, block.data(), block.size())) > 0) {
  }
  return n == 0;
}

bool read_answers() {
  console::NumberReader in(console::NumberReader::standard_input());
  double rate = 0;
  std::uint32_t count = 0;
  const bool ok = in.read(rate) && in.read(count) && rate == 1000.0 && count == 100;
  if (!ok) std::fprintf(stderr, "read rate %g, count %u\n", rate, count);
  // The end of input, for the writer's sake.
  return in.read_byte_after_line() < 0 && ok;
}

double median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
  const Line lines[] = {
      {"blanks", "", ' ', "1000 100"},
      {"leading zeros", "", '0', "1000 100"},
      {"zeros after the point", "1000.", '0', " 100"},
  };
  bool met = true;
  std::printf("a line of 100 MiB on standard input (a pipe), median of %d rounds\n", kRounds);
  std::printf("  %-24s %16s %16s %8s\n", "line", "reader (B/s)", "read() (B/s)", "time");
  for (const Line& line : lines) {
    // Rounds interleave the two, so that a busy moment on the machine
    // counts against both alike; a failed round misses the target.
    std::vector<double> reader, blocks;
    const auto time = [&](std::vector<double>& rounds, const Consumer& consume) {
      const double seconds = seconds_for(line, consume);
      met = met && !std::isnan(seconds);
      rounds.push_back(std::isnan(seconds) ? INFINITY : seconds);
    };
    for (int round = 0; round < kRounds; ++round) {
      time(reader, read_answers);
      time(blocks, read_blocks);
    }
    const double size = static_cast<double>(line.size());
    const double reader_time = median(reader), blocks_time = median(blocks);
    const double ratio = reader_time / blocks_time;
    std::printf("  %-24s %16.3e %16.3e %7.2fx\n", line.name, size / reader_time, size / blocks_time,
                ratio);
    met = met && ratio <= kTarget;
  }
  std::printf("target (the reader within %.1fx of read() on every line): %s\n", kTarget,
              met ? "met" : "missed");
  return met ? 0 : 1;
}
