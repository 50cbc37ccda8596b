// The CSV's time column: the time of scan i, i / rate, in the same text as
// write_shortest gives it. For a rate that makes every time a short exact
// decimal (10^D / rate a whole number: 1000, 250000, 2.5 ...) the text is
// counted up from scan to scan instead, a fraction of the cost.
#pragma once

#include <cstdint>

namespace cli {

class TimeColumn {
 public:
  explicit TimeColumn(double rate);

  // The time of the next scan at `out` (room for 24 bytes); returns its end.
  char* write_next(char* out);
  // Passes over `scans` scans that are not written (lost in a gap).
  void skip(std::uint64_t scans);
  // Goes back over the last `scans` scans: the next time is the first's.
  void back(std::uint64_t scans);

 private:
  double rate_;
  std::uint64_t index_ = 0;
  // The counted form: the time is whole_ + fraction_ / unit_, unit_ = 10^decimals_.
  bool counted_ = false;
  int decimals_ = 0;
  std::uint64_t unit_ = 1;
  std::uint64_t step_ = 0;  // unit_ / rate
  std::uint64_t whole_ = 0;
  std::uint64_t fraction_ = 0;
};

}  // namespace cli
