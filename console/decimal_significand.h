// The digits of a decimal floating-point token in bounded memory, whatever
// its length: enough of them to round the value correctly, and the exact
// position of its first significant digit.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/byte_runs.h"

namespace console {

class DecimalSignificand {
 public:
  // A run of `count` digit characters ('0'..'9') as written, following the
  // runs given before; `after_point` for those that follow the decimal
  // point. Inline: called for every run of a token, however long.
  void add_digits(const char* digits, std::size_t count, bool after_point) {
    std::size_t k = 0;
    if (count_ == 0) {  // leading zeros only move the point
      k = zero_run(digits, count);
      if (after_point) lead_ -= static_cast<std::int64_t>(k);
      if (k == count) return;
    }
    const std::size_t significant = count - k;
    if (!after_point) lead_ += static_cast<std::int64_t>(significant);
    const std::size_t kept = std::min(significant, kKeptDigits - count_);
    std::memcpy(kept_.data() + count_, digits + k, kept);
    count_ += kept;
    k += kept;
    if (!dropped_nonzero_) dropped_nonzero_ = zero_run(digits + k, count - k) != count - k;
  }

  // The value times 10^exponent as the nearest double (ties to even), with
  // the sign of `negative`; beyond the largest double the nearest limit,
  // +/-DBL_MAX. |exponent| must stay far below 2^62.
  double value(bool negative, std::int64_t exponent) const;

  // A double, or a point halfway between two neighbours, has at most 767
  // significant digits; the first 800 and whether a non-zero digit followed
  // them therefore round exactly as the whole token does.
  static constexpr std::size_t kKeptDigits = 800;

 private:
  std::array<char, kKeptDigits> kept_{};
  std::size_t count_ = 0;
  bool dropped_nonzero_ = false;
  // Decimal exponent of the first significant digit: the value lies in
  // [10^(lead-1), 10^lead). Counted exactly: a token longer than 2^62 bytes
  // is not read in any lifetime.
  std::int64_t lead_ = 0;
};

}  // namespace console
