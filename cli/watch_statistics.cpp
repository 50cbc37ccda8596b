/*
 * Sorts scans into tenths of a second by counting them, without reading a real clock. add and lose
 * both cut their scans at the ends of tenths, advance the shared count samples_ + lost_, and let
 * next_tenth turn the ring, which reports a full second before its oldest tenth is cleared.
 * figures merges the ring on demand.
 */
#include "cli/watch_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cli {

void ValueSummary::add(double value) {
  if (count == 0) {
    min = max = value;
  } else {
    min = std::min(min, value);
    max = std::max(max, value);
  }
  sum += value;
  ++count;
}

void ValueSummary::merge(const ValueSummary& other) {
  // An empty summary's zeros are no values and must not reach min or max.
  if (other.count == 0) return;
  if (count == 0) {
    *this = other;
    return;
  }
  min = std::min(min, other.min);
  max = std::max(max, other.max);
  sum += other.sum;
  count += other.count;
}

double ValueSummary::mean() const {
  return count == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(count);
}

namespace {

// The scan tenth `tenth` begins at: the first at or after tenth / 10 s, so
// that each second's ten tenths end where the second does.
std::uint64_t tenth_start(std::uint64_t tenth, double rate) {
  // At 25 S/s the tenths begin at scans 0, 3, 5, 8, 10 and so on, and tenth 10 at 25.
  return static_cast<std::uint64_t>(std::ceil(static_cast<double>(tenth) * rate / 10.0));
}

}  // namespace

WatchStatistics::WatchStatistics(std::size_t channels, double rate)
    : channels_(channels),
      rate_(rate),
      tenth_end_(tenth_start(1, rate)),
      tenths_(kTenths * channels),
      start_(channels),
      last_(channels) {}

std::uint64_t WatchStatistics::to_tenth_end(std::uint64_t scans) const {
  // At least 1 for `scans` above 0, since next_tenth leaves the count below tenth_end_; the loops
  // in add and lose thus come to an end.
  return std::min(scans, tenth_end_ - (samples_ + lost_));
}

void WatchStatistics::next_tenth(const SecondEnd& second_end) {
  // A tenth with no scan at all (a rate below 10 S/s) ends too.
  while (samples_ + lost_ >= tenth_end_) {
    ++tenth_;
    tenth_end_ = tenth_start(tenth_ + 1, rate_);
    // tenth_ has moved on, but its slot still holds the tenth from ten back, so the callback sees
    // the whole second; clearing first would drop that second's first tenth.
    if (tenth_ % kTenths == 0 && second_end) second_end(*this);
    for (std::size_t c = 0; c < channels_; ++c) tenth(c) = ValueSummary{};
  }
}

void WatchStatistics::add(const double* values, std::size_t scans, const SecondEnd& second_end) {
  std::uint64_t left = scans;
  while (left > 0) {
    const std::uint64_t part = to_tenth_end(left);
    for (std::uint64_t s = 0; s < part; ++s) {
      for (std::size_t c = 0; c < channels_; ++c) {
        const double value = *values++;
        tenth(c).add(value);
        start_[c].add(value);
        last_[c] = value;
      }
    }
    samples_ += part;
    left -= part;
    next_tenth(second_end);
  }
}

void WatchStatistics::lose(std::uint64_t scans, const SecondEnd& second_end) {
  std::uint64_t left = scans;
  while (left > 0) {
    const std::uint64_t part = to_tenth_end(left);
    lost_ += part;
    left -= part;
    next_tenth(second_end);
  }
}

double WatchStatistics::elapsed_seconds() const {
  return static_cast<double>(samples_ + lost_) / rate_;
}

ChannelFigures WatchStatistics::figures(std::size_t channel) const {
  ChannelFigures figures;
  figures.last = last_[channel];
  for (int t = 0; t < kTenths; ++t) figures.second.merge(tenths_[t * channels_ + channel]);
  figures.start = start_[channel];
  return figures;
}

}  // namespace cli
