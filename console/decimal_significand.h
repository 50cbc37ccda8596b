// The digits of a decimal floating-point token in bounded memory, whatever
// its length: enough of them to round the value correctly, and the exact
// position of its first significant digit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

class DecimalSignificand {
 public:
  // Digits are given in the order written; `after_point` for those that
  // follow the decimal point.
  // Inline: called for every digit of a token, however long.
  void add_digit(int digit, bool after_point) {
    if (count_ == 0 && digit == 0) {  // a leading zero
      if (after_point) --lead_;
      return;
    }
    if (!after_point) ++lead_;
    if (count_ < kKeptDigits) {
      kept_[count_++] = static_cast<char>('0' + digit);
    } else if (digit != 0) {
      dropped_nonzero_ = true;
    }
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
