/*
 * Reduces a stream of scans to a table of lows and highs per column and channel. add_scans maps a
 * scan's index to its column and starts or widens the range there; in an endless run it calls
 * merge_pairs when the span is full. The readers use first_scan, the inverse of that mapping, and
 * scans_ to tell which columns hold data.
 */
#include "cli/column_extremes.h"

#include <algorithm>
#include <cmath>

namespace cli {

// Relies on the header's declaration order: endless_ sets samples_, which sets columns_, which
// sizes the tables.
ColumnExtremes::ColumnExtremes(std::int64_t samples, std::size_t columns_max, std::size_t channels)
    : endless_(samples == 0),
      samples_(endless_ ? static_cast<std::int64_t>(columns_max) : samples),
      columns_(
          static_cast<std::size_t>(std::min(samples_, static_cast<std::int64_t>(columns_max)))),
      channels_(channels),
      minimum_(columns_ * channels),
      maximum_(columns_ * channels) {}

void ColumnExtremes::add_scans(const double* values, std::size_t scans) {
  for (std::size_t s = 0; s < scans && (endless_ || scans_ < samples_); ++s, ++scans_) {
    // Merges before the column is worked out, because merging changes samples_. With 4 columns,
    // scan 4 doubles the span to 8 and lands in column 2.
    if (scans_ == samples_) merge_pairs();
    // Scan i belongs to column floor(i * columns / samples).
    const auto column =
        static_cast<std::size_t>(scans_ * static_cast<std::int64_t>(columns_) / samples_);
    // A column's first scan overwrites, so initial zeros and values left behind by a merge do not
    // count.
    const bool first = scans_ == first_scan(column);
    double* low = &minimum_[column * channels_];
    double* high = &maximum_[column * channels_];
    for (std::size_t c = 0; c < channels_; ++c) {
      const double value = values[s * channels_ + c];
      low[c] = first ? value : std::min(low[c], value);
      high[c] = first ? value : std::max(high[c], value);
    }
  }
}

// Column i takes columns 2i and 2i + 1, all of them filled: the span
// doubles, so each column's first scan is twice what it was.
void ColumnExtremes::merge_pairs() {
  // Ascending order makes merging in place possible: a column is overwritten only after its old
  // values were read.
  for (std::size_t column = 0; column < columns_ / 2; ++column) {
    for (std::size_t c = 0; c < channels_; ++c) {
      const std::size_t left = 2 * column * channels_ + c;
      const std::size_t right = left + channels_;
      minimum_[column * channels_ + c] = std::min(minimum_[left], minimum_[right]);
      maximum_[column * channels_ + c] = std::max(maximum_[left], maximum_[right]);
    }
  }
  samples_ *= 2;
}

bool ColumnExtremes::filled(std::size_t column) const { return first_scan(column) < scans_; }

double ColumnExtremes::centre_scan(std::size_t column) const {
  // With 10 scans over 4 columns, column 1 holds scans 3 and 4, so its centre is 3.5.
  return static_cast<double>(first_scan(column) + first_scan(column + 1) - 1) / 2.0;
}

bool ColumnExtremes::extent(double& low, double& high) const {
  bool found = false;
  // Columns fill from left to right, so the first unfilled one ends the search.
  for (std::size_t column = 0; column < columns_ && filled(column); ++column) {
    for (std::size_t i = column * channels_; i < (column + 1) * channels_; ++i) {
      for (double value : {minimum_[i], maximum_[i]}) {
        if (!std::isfinite(value)) continue;
        low = found ? std::min(low, value) : value;
        high = found ? std::max(high, value) : value;
        found = true;
      }
    }
  }
  return found;
}

// The smallest i with floor(i * columns / samples) == column.
std::int64_t ColumnExtremes::first_scan(std::size_t column) const {
  const auto columns = static_cast<std::int64_t>(columns_);
  return (static_cast<std::int64_t>(column) * samples_ + columns - 1) / columns;
}

}  // namespace cli
