// What voltkit watch shows of each channel: the last value, and the lowest,
// highest and mean value over the last second and since the start. The
// last second is held as its ten tenths (a summary each), so memory stays
// the same however long the run; the tenths and the seconds are counted on
// the sample clock, samples lost included, as the CSV's time column is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace cli {

// The values seen over a span: none, or their count, extremes and sum.
struct ValueSummary {
  std::uint64_t count = 0;
  double min = 0.0;
  double max = 0.0;
  double sum = 0.0;

  void add(double value);
  void merge(const ValueSummary& other);
  // NaN when there is no value.
  double mean() const;
};

struct ChannelFigures {
  double last = 0.0;    // the last value read; meaningless before one
  ValueSummary second;  // the last second
  ValueSummary start;   // since the start
};

class WatchStatistics {
 public:
  static constexpr int kTenths = 10;  // of the last second

  // `rate`: scans per second, above 0.
  WatchStatistics(std::size_t channels, double rate);

  // Called when a second of the sample clock ends, with the figures of that
  // second (the tenths then held are that second's, and only those).
  using SecondEnd = std::function<void(const WatchStatistics&)>;

  // `scans` whole scans, interleaved (scan s, channel c at s * channels + c).
  void add(const double* values, std::size_t scans, const SecondEnd& second_end);
  // `scans` scans lost: the clock runs on over them, no value is seen.
  void lose(std::uint64_t scans, const SecondEnd& second_end);

  std::size_t channels() const { return channels_; }
  std::uint64_t samples() const { return samples_; }  // read, per channel
  std::uint64_t lost() const { return lost_; }        // per channel
  // On the sample clock: (samples read + lost) / rate.
  double elapsed_seconds() const;
  // The figures of channel `channel`, the last second being the tenth under
  // way and the nine before it.
  ChannelFigures figures(std::size_t channel) const;

 private:
  // Takes the scans up to the end of the tenth under way, at most `scans`.
  std::uint64_t to_tenth_end(std::uint64_t scans) const;
  // Ends the tenth under way (and the second with its last tenth).
  void next_tenth(const SecondEnd& second_end);
  ValueSummary& tenth(std::size_t channel) {
    return tenths_[(tenth_ % kTenths) * channels_ + channel];
  }

  std::size_t channels_;
  double rate_;
  std::uint64_t samples_ = 0;
  std::uint64_t lost_ = 0;
  std::uint64_t tenth_ = 0;           // the tenth under way, counted from the start
  std::uint64_t tenth_end_ = 0;       // the scan it ends before
  std::vector<ValueSummary> tenths_;  // kTenths per channel, a ring by tenth_
  std::vector<ValueSummary> start_;   // per channel
  std::vector<double> last_;          // per channel
};

}  // namespace cli
