// The value format is built on std::to_chars, which is exact and the same on
// every toolchain; printf is not (msvcrt writes three exponent digits, glibc
// and mingw's own printf two, and their rounding differs).
#include "value_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace console {

std::size_t format_value(double value, char* out) {
  // Not-a-number prints as "nan", whatever its sign and payload; the
  // infinities print as "inf" and "-inf". These are to_chars's own spellings
  // (to_chars would add a "-" to a NaN with the sign bit set; we drop it).
  // No value the kit reads or acquires is ever one of them.
  if (std::isnan(value)) {
    constexpr std::string_view kNan = "nan";
    kNan.copy(out, kNan.size());
    return kNan.size();
  }
  // Six significant digits in %g style: "-1.23457e+06" at most, 12 bytes.
  char text[32];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  std::size_t n = static_cast<std::size_t>(r.ptr - text);
  std::size_t e = 0;
  while (e < n && text[e] != 'e') ++e;
  if (e == n) {  // fixed notation (or "inf"): already final
    std::memcpy(out, text, n);
    return n;
  }
  // Exponent form: "e", its sign, then exactly three digits (a double's
  // decimal exponent never needs more).
  std::size_t digits = n - (e + 2);
  std::size_t len = e + 2;
  std::memcpy(out, text, len);
  for (std::size_t k = digits; k < 3; ++k) out[len++] = '0';
  std::memcpy(out + len, text + e + 2, digits);
  return len + digits;
}

std::string format_value(double value) {
  char buf[kValueTextMax];
  return std::string(buf, format_value(value, buf));
}

}  // namespace console
