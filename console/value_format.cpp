// The value format is built on std::to_chars, which is exact and the same on
// every toolchain; printf is not (msvcrt writes three exponent digits, glibc
// and mingw's own printf two, and their rounding differs).
//
// to_chars with a precision is slow, though, and a listing formats millions
// of values. Most values take a short road instead: one multiplication or
// division by an exact power of ten brings the value to [10^5, 10^6], whose
// integer part, rounded by the rest, is its six digits. Values beyond the
// powers at hand, and those whose rest is exactly one half (a tie, or too
// close to one to tell), go the exact way.
#include "console/value_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace console {

namespace {

// Every power of ten up to 10^22 is exactly a double.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The texts of 00 to 99, for two digits at a time.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324"
    "25262728293031323334353637383940414243444546474849"
    "50515253545556575859606162636465666768697071727374"
    "75767778798081828384858687888990919293949596979899";

// Copies `len` (0 to 7) bytes in at most three moves: lengths vary from value
// to value, where a byte loop's exit is hard to predict.
char* put(char* dst, const char* src, int len) {
  if (len & 4) {
    std::memcpy(dst, src, 4);
    dst += 4;
    src += 4;
  }
  if (len & 2) {
    std::memcpy(dst, src, 2);
    dst += 2;
    src += 2;
  }
  if (len & 1) *dst++ = *src;
  return dst;
}

// The exact way: to_chars, its exponent widened to three digits.
std::size_t format_exact(double value, char* out) {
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

// The six digits of `magnitude` (positive, binary exponent `exp2`) as an
// integer in [100000, 999999], and its decimal exponent after rounding. False
// when the value is not for the short road, or too close to a tie to tell.
bool six_digits(double magnitude, int exp2, std::uint32_t& digits, int& exp10) {
  // floor((exp2 + 1) * log10(2)): the decimal exponent or one above it. The
  // short road takes -16 to 27 (values from 2^-54 to below 2^93), where this
  // guess and the one below need no scale beyond 10^22; zero, subnormals, the
  // infinities and NaN are far outside.
  int k = ((exp2 + 1) * 78913) >> 18;
  if (k < -16 || k > 27) return false;
  auto scaled = [magnitude](int e) {
    return e <= 5 ? magnitude * kPow10[5 - e] : magnitude / kPow10[e - 5];
  };
  // The product or quotient is rounded, and rounding is monotonic: a result
  // above or below a double (10^5, n + 0.5) means the exact value is on that
  // side too. A result of exactly 10^5 may come from just below it, whose
  // digits round up to the same.
  double t = scaled(k);
  if (t < 1e5) t = scaled(--k);
  const auto whole = static_cast<std::int32_t>(t);  // t is in [10^5, 10^6]
  const double rest = t - whole;                    // exact
  if (rest == 0.5) return false;
  auto n = static_cast<std::uint32_t>(whole) + (rest > 0.5 ? 1 : 0);
  if (n == 1000000) {  // rounded up to the next power of ten
    n = 100000;
    ++k;
  }
  digits = n;
  exp10 = k;
  return true;
}

}  // namespace

std::size_t format_value(double value, char* out) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int exp2 = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  std::uint32_t n = 0;
  int k = 0;
  if (!six_digits(std::fabs(value), exp2, n, k)) return format_exact(value, out);
  // The digits, and how many are left without the trailing zeros (the first
  // is never zero).
  const auto pair = [](std::uint32_t i) { return kPairs + std::size_t{2} * i; };
  char d[6];
  std::memcpy(d, pair(n / 10000), 2);
  std::memcpy(d + 2, pair(n / 100 % 100), 2);
  std::memcpy(d + 4, pair(n % 100), 2);
  int used = 6;
  while (d[used - 1] == '0') --used;

  char* p = out;
  if (bits >> 63) *p++ = '-';
  if (k < -4 || k >= 6) {  // d.ddddde+XXX
    *p++ = d[0];
    if (used > 1) {
      *p++ = '.';
      p = put(p, d + 1, used - 1);
    }
    *p++ = 'e';
    *p++ = k < 0 ? '-' : '+';
    const int a = k < 0 ? -k : k;  // at most 27 here
    *p++ = '0';
    *p++ = static_cast<char>('0' + a / 10);
    *p++ = static_cast<char>('0' + a % 10);
  } else if (k >= 0) {  // ddd.ddd
    const int whole = k + 1;
    p = put(p, d, whole);
    if (used > whole) {
      *p++ = '.';
      p = put(p, d + whole, used - whole);
    }
  } else {  // 0.000ddd
    *p++ = '0';
    *p++ = '.';
    for (int i = k + 1; i < 0; ++i) *p++ = '0';
    p = put(p, d, used);
  }
  return static_cast<std::size_t>(p - out);
}

std::string format_value(double value) {
  char buf[kValueTextMax];
  return std::string(buf, format_value(value, buf));
}

}  // namespace console
