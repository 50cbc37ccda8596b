// The picture's memory: for each pixel column, the smallest and largest
// value of each channel among the scans that fall into it. Its size is set
// by the columns and channels, never by the run's length, and every spike
// stays visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cli {

class ColumnExtremes {
 public:
  // A run of `samples` scans (1 and up) of `channels` channels over at most
  // `columns_max` columns: one column per scan when they fit. A run without
  // end (`samples` 0) begins with a span of one scan per column, and each
  // time its scans outgrow the span, pairs of columns merge and the span
  // doubles: samples() is the span.
  ColumnExtremes(std::int64_t samples, std::size_t columns_max, std::size_t channels);

  // Whole scans, interleaved (scan s, channel c at s * channels + c), after
  // those added so far; scans beyond the run's are not kept.
  void add_scans(const double* values, std::size_t scans);

  std::size_t columns() const { return columns_; }
  std::size_t channels() const { return channels_; }
  std::int64_t samples() const { return samples_; }
  std::int64_t scans_added() const { return scans_; }

  // Whether any scan of the column has arrived.
  bool filled(std::size_t column) const;
  double minimum(std::size_t column, std::size_t channel) const {
    return minimum_[column * channels_ + channel];
  }
  double maximum(std::size_t column, std::size_t channel) const {
    return maximum_[column * channels_ + channel];
  }
  // The middle of the column's scans as a scan index: the scan itself when
  // the column holds one.
  double centre_scan(std::size_t column) const;
  // The smallest and largest finite value among the scans that arrived, of
  // any channel; false when there is none.
  bool extent(double& low, double& high) const;

 private:
  std::int64_t first_scan(std::size_t column) const;
  void merge_pairs();

  bool endless_;
  std::int64_t samples_;
  std::size_t columns_;
  std::size_t channels_;
  std::int64_t scans_ = 0;
  std::vector<double> minimum_;
  std::vector<double> maximum_;
};

}  // namespace cli
