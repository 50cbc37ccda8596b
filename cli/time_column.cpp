#include "cli/time_column.h"

#include <cmath>

#include "shared/shortest_double.h"

namespace cli {

namespace {

// Up to 10^9: the counted times stay far below 2^53 units, where the exact
// decimal is the shortest text of the double nearest to it.
constexpr int kMostDecimals = 9;
// The counted text is the shortest one's own (fixed form, no rounding
// doubts) from 0.001 s up to here; the others go the general way.
constexpr std::uint64_t kCountedWholeLimit = 100000;

}  // namespace

TimeColumn::TimeColumn(double rate) : rate_(rate) {
  if (!(rate >= 1.0 && rate <= 1e9) || rate != std::floor(rate)) return;
  const auto whole_rate = static_cast<std::uint64_t>(rate);
  std::uint64_t unit = 1;
  for (int decimals = 0; decimals <= kMostDecimals; ++decimals, unit *= 10) {
    if (unit % whole_rate == 0) {
      counted_ = true;
      decimals_ = decimals;
      unit_ = unit;
      step_ = unit / whole_rate;
      return;
    }
  }
}

char* TimeColumn::write_next(char* out) {
  const bool in_range = counted_ && whole_ < kCountedWholeLimit &&
                        (whole_ > 0 || fraction_ * 1000 >= unit_ || index_ == 0);
  char* end = out;
  if (!in_range) {
    end = kit::write_shortest(static_cast<double>(index_) / rate_, out);
  } else {
    const int whole_digits = whole_ == 0 ? 1 : kit::digit_count(whole_);
    kit::write_digits(whole_, out + whole_digits, whole_digits);
    end = out + whole_digits;
    if (fraction_ != 0) {
      std::uint64_t digits = fraction_;
      int count = decimals_;
      while (digits % 10 == 0) {
        digits /= 10;
        --count;
      }
      *end++ = '.';
      // Leading zeros of the fraction kept: it has `decimals_` places.
      kit::write_digits(digits, end + count, count);
      end += count;
    }
  }
  ++index_;
  if (counted_) {  // step_ <= unit_: at most one carry
    fraction_ += step_;
    if (fraction_ >= unit_) {
      fraction_ -= unit_;
      ++whole_;
    }
  }
  return end;
}

void TimeColumn::skip(std::uint64_t scans) {
  index_ += scans;
  if (!counted_) return;
  // unit_ / step_ scans make one whole second: no product can overflow.
  const std::uint64_t per_second = unit_ / step_;
  whole_ += scans / per_second;
  fraction_ += scans % per_second * step_;
  if (fraction_ >= unit_) {
    fraction_ -= unit_;
    ++whole_;
  }
}

void TimeColumn::back(std::uint64_t scans) {
  const std::uint64_t index = index_ - scans;
  *this = TimeColumn(rate_);
  skip(index);
}

}  // namespace cli
