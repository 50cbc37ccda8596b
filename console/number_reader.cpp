// The token rules are written out by hand: glibc and mingw/msvcrt disagree on
// exactly these corners (width of long, "0x" without digits, "1e" without an
// exponent, overflow), and both builds must read the same numbers.
#include "number_reader.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace console {
namespace {

constexpr std::uint64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();
// Integer magnitudes stop growing here: anything above UINT32_MAX is "too big"
// for both target types.
constexpr std::uint64_t kSaturated = kUint32Max + 1;
// Explicit exponents stop growing here: far beyond any double, and beyond any
// count of digits a token in memory can have, so the sum below stays exact in
// sign.
constexpr std::int64_t kExponentCap = 100000000000000000;  // 1e17

bool is_space(int c) {
  // Blanks, tabs and line ends; '\r' (of a "\r\n" line end), '\v' and '\f'
  // count as white space too, as they do for the C library's readers.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Value of c as a digit of `base` (8, 10 or 16), or -1.
int digit_value(int c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') {
    v = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    v = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    v = c - 'A' + 10;
  }
  return v < base ? v : -1;
}

}  // namespace

NumberReader::NumberReader(LineSource source) : source_(std::move(source)) {}

NumberReader::LineSource NumberReader::standard_input() {
  return [](std::string& line) {
    bool got = false;
    for (;;) {
      char c;
#ifdef _WIN32
      int n = _read(0, &c, 1);
#else
      ssize_t n = ::read(0, &c, 1);
      if (n < 0 && errno == EINTR) continue;
#endif
      if (n != 1) return got;  // end of input or an error: what was read counts
      line.push_back(c);
      got = true;
      if (c == '\n') return true;
    }
  };
}

int NumberReader::peek(std::size_t offset) {
  while (pos_ + offset >= line_.size()) {
    if (ended_) return -1;
    if (pos_ == line_.size()) {  // everything consumed: start a fresh buffer
      line_.clear();
      pos_ = 0;
    }
    if (!source_(line_)) ended_ = true;
  }
  return static_cast<unsigned char>(line_[pos_ + offset]);
}

void NumberReader::consume(std::size_t count) { pos_ += count; }

bool NumberReader::skip_space() {
  for (;;) {
    int c = peek(0);
    if (c < 0) return false;
    if (!is_space(c)) return true;
    consume(1);
  }
}

bool NumberReader::scan_integer(Integer& out) {
  std::size_t i = 0;
  int c = peek(0);
  if (c == '+' || c == '-') {
    out.negative = c == '-';
    c = peek(++i);
  }
  int base = 10;
  if (c == '0') {
    int x = peek(i + 1);
    if ((x == 'x' || x == 'X') && digit_value(peek(i + 2), 16) >= 0) {
      base = 16;
      i += 2;
    } else {
      base = 8;  // the leading 0 is itself an octal digit
    }
  } else if (!is_digit(c)) {
    consume(i);
    failed_ = true;
    return false;
  }
  std::uint64_t m = 0;
  for (int d; (d = digit_value(peek(i), base)) >= 0; ++i) {
    m = m * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (m > kSaturated) m = kSaturated;
  }
  consume(i);
  out.magnitude = m;
  return true;
}

bool NumberReader::scan_double(double& out) {
  std::string token;  // what from_chars sees: no '+'
  std::size_t i = 0;
  int c = peek(0);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    if (negative) token.push_back('-');
    c = peek(++i);
  }
  // Decimal exponent of the first significant digit, for telling an
  // overflow from an underflow: the value lies in [10^(lead-1), 10^lead).
  std::int64_t lead = 0;
  bool significant = false;  // a non-zero digit has been seen
  bool any_digit = false;
  bool point = false;
  for (;; c = peek(++i)) {
    if (is_digit(c)) {
      any_digit = true;
      if (c != '0') significant = true;
      if (!point && significant) ++lead;
      if (point && !significant) --lead;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    token.push_back(static_cast<char>(c));
  }
  if (!any_digit) {
    consume(i);
    failed_ = true;
    return false;
  }
  if (c == 'e' || c == 'E') {
    std::size_t j = i + 1;
    int s = peek(j);
    bool exp_negative = false;
    if (s == '+' || s == '-') {
      exp_negative = s == '-';
      s = peek(++j);
    }
    if (is_digit(s)) {  // otherwise the 'e' stays unread
      token.push_back('e');
      if (exp_negative) token.push_back('-');
      std::int64_t e = 0;
      for (; is_digit(s); s = peek(++j)) {
        token.push_back(static_cast<char>(s));
        if (e < kExponentCap) e = e * 10 + (s - '0');
      }
      lead += exp_negative ? -e : e;
      i = j;
    }
  }
  consume(i);

  double v = 0.0;
  auto r = std::from_chars(token.data(), token.data() + token.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the largest double: the nearest limit. Below the smallest
    // subnormal's half: zero, which is the correctly rounded value.
    v = lead > 0 ? DBL_MAX : 0.0;
    if (negative) v = -v;
  }
  out = v;
  return true;
}

bool NumberReader::start_read() {
  if (failed_) return false;
  if (skip_space()) return true;
  failed_ = true;  // input has ended
  return false;
}

bool NumberReader::read_integer(Integer& out, bool& no_number) {
  if (!start_read()) return false;
  no_number = !scan_integer(out);
  return !no_number;
}

bool NumberReader::read(double& target) { return start_read() && scan_double(target); }

bool NumberReader::read(std::int32_t& target) {
  Integer n;
  bool no_number = false;
  if (!read_integer(n, no_number)) {
    if (no_number) target = 0;
    return false;
  }
  constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 31;
  if (n.negative) {
    target = n.magnitude >= kMinMagnitude ? std::numeric_limits<std::int32_t>::min()
                                          : -static_cast<std::int32_t>(n.magnitude);
  } else {
    target = n.magnitude >= kMinMagnitude ? std::numeric_limits<std::int32_t>::max()
                                          : static_cast<std::int32_t>(n.magnitude);
  }
  return true;
}

bool NumberReader::read(std::uint32_t& target) {
  Integer n;
  bool no_number = false;
  if (!read_integer(n, no_number)) {
    if (no_number) target = 0;
    return false;
  }
  if (n.magnitude > kUint32Max) {
    target = std::numeric_limits<std::uint32_t>::max();
  } else {
    auto m = static_cast<std::uint32_t>(n.magnitude);
    target = n.negative ? static_cast<std::uint32_t>(0u - m) : m;
  }
  return true;
}

}  // namespace console
