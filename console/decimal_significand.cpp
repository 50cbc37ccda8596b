#include "console/decimal_significand.h"

#include <cfloat>
#include <charconv>
#include <system_error>

namespace console {
namespace {

// Beyond these decimal exponents of the first significant digit the value
// is certainly above DBL_MAX (about 1.8e308) or below half the smallest
// subnormal (about 2.5e-324), so no conversion is needed.
constexpr std::int64_t kOverflowLead = 310;
constexpr std::int64_t kUnderflowLead = -324;

double with_sign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

}  // namespace

double DecimalSignificand::value(bool negative, std::int64_t exponent) const {
  if (count_ == 0) return with_sign(negative, 0.0);
  const std::int64_t lead = lead_ + exponent;
  if (lead > kOverflowLead) return with_sign(negative, DBL_MAX);
  if (lead < kUnderflowLead) return with_sign(negative, 0.0);

  // "0.<kept digits>[1]e<lead>": a dropped non-zero digit stands as a final 1,
  // which lies strictly between the same neighbours as the digits dropped.
  std::array<char, kKeptDigits + 16> text{};
  char* p = text.data();
  *p++ = '0';
  *p++ = '.';
  for (std::size_t k = 0; k < count_; ++k) *p++ = kept_[k];
  if (dropped_nonzero_) *p++ = '1';
  *p++ = 'e';
  p = std::to_chars(p, text.data() + text.size(), lead).ptr;

  double v = 0.0;
  const auto r = std::from_chars(text.data(), p, v);
  if (r.ec == std::errc::result_out_of_range) v = lead > 0 ? DBL_MAX : 0.0;
  return with_sign(negative, v);
}

}  // namespace console
