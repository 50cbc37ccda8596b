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
  // Takes the run of digit characters ('0'..'9') at the start of the `size`
  // bytes at `bytes`, following the runs taken before, and returns its
  // length; `after_point` for digits that follow the decimal point. Each
  // byte is looked at once: leading zeros are only counted, the digits kept
  // copied, those beyond them only searched for a non-zero one. Inline:
  // called for every run of a token, however long.
  std::size_t take_digits(const char* bytes, std::size_t size, bool after_point) {
    std::size_t n = 0;
    if (count_ == 0) {  // leading zeros only move the point
      n = zero_run(bytes, size);
      if (after_point) lead_ -= static_cast<std::int64_t>(n);
    }
    const std::size_t kept = digit_run(bytes + n, std::min(size - n, kKeptDigits - count_));
    std::memcpy(kept_.data() + count_, bytes + n, kept);
    count_ += kept;
    n += kept;
    std::size_t significant = kept;
    if (count_ == kKeptDigits) {
      const std::size_t start = n;
      if (!dropped_nonzero_) n += zero_run(bytes + n, size - n);
      dropped_nonzero_ = dropped_nonzero_ || (n < size && is_digit(bytes[n]));
      n += digit_run(bytes + n, size - n);
      significant += n - start;
    }
    if (!after_point) lead_ += static_cast<std::int64_t>(significant);
    return n;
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
  static bool is_digit(char c) { return byte_runs::is_digit(static_cast<unsigned char>(c)); }

  std::array<char, kKeptDigits> kept_{};
  std::size_t count_ = 0;
  bool dropped_nonzero_ = false;
  // Decimal exponent of the first significant digit: the value lies in
  // [10^(lead-1), 10^lead). Counted exactly: a token longer than 2^62 bytes
  // is not read in any lifetime.
  std::int64_t lead_ = 0;
};

}  // namespace console
