// The token rules are written out by hand: glibc and mingw/msvcrt disagree on
// exactly these corners (width of long, "0x" without digits, "1e" without an
// exponent, overflow), and both builds must read the same numbers.
#include "console/number_reader.h"

#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "console/byte_runs.h"
#include "console/decimal_significand.h"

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
// count of digits an input can have, so their sum stays exact in sign.
constexpr std::int64_t kExponentCap = 100000000000000000;  // 1e17

#ifdef _WIN32
// The size of the C run-time's own stdin buffer, which every console takes.
constexpr unsigned kBlockSize = 4096;
#else
constexpr std::size_t kBlockSize = 65536;
#endif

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
  return [](std::string& piece) {
    const std::size_t had = piece.size();
    piece.resize(had + kBlockSize);
    for (;;) {
#ifdef _WIN32
      const int n = _read(0, &piece[had], kBlockSize);
#else
      const ssize_t n = ::read(0, &piece[had], kBlockSize);
      if (n < 0 && errno == EINTR) continue;
#endif
      // End of input and an error alike end the input.
      piece.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
      return n > 0;
    }
  };
}

int NumberReader::fetch(std::size_t offset) {
  while (pos_ + offset >= buffer_.size()) {
    if (ended_) return -1;
    // Only the look-ahead after the position is kept; the buffer's capacity
    // stays that of one piece.
    buffer_.erase(0, pos_);
    pos_ = 0;
    try {
      if (!source_(buffer_)) ended_ = true;
    } catch (const std::bad_alloc&) {
      ended_ = true;
      failed_ = true;
    }
  }
  return static_cast<unsigned char>(buffer_[pos_ + offset]);
}

bool NumberReader::skip_space() {
  for (;;) {
    // Word by word over what the buffer holds: long runs of blanks are the
    // common long input.
    pos_ += blank_run(buffer_.data() + pos_, buffer_.size() - pos_);
    if (pos_ < buffer_.size()) return true;
    if (fetch(0) < 0) return false;
  }
}

bool NumberReader::scan_integer(Integer& out) {
  int c = peek(0);
  if (c == '+' || c == '-') {
    out.negative = c == '-';
    consume(1);
    c = peek(0);
  }
  int base = 10;
  if (c == '0') {
    int x = peek(1);
    if ((x == 'x' || x == 'X') && digit_value(peek(2), 16) >= 0) {
      base = 16;
      consume(2);
    } else {
      base = 8;  // the leading 0 is itself an octal digit
    }
  } else if (!is_digit(c)) {
    failed_ = true;
    return false;
  }
  std::uint64_t m = 0;
  for (int d; (d = digit_value(peek(0), base)) >= 0; consume(1)) {
    m = m * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (m > kSaturated) m = kSaturated;
  }
  out.magnitude = m;
  return true;
}

bool NumberReader::scan_double(double& out) {
  const int c = peek(0);
  const bool negative = c == '-';
  if (c == '+' || c == '-') consume(1);
  DecimalSignificand significand;
  bool any_digit = scan_digits(significand, false);
  if (peek(0) == '.') {
    consume(1);
    any_digit = scan_digits(significand, true) || any_digit;
  }
  if (!any_digit) {
    failed_ = true;
    return false;
  }
  out = significand.value(negative, scan_exponent());
  return true;
}

bool NumberReader::scan_digits(DecimalSignificand& significand, bool after_point) {
  bool any = false;
  while (is_digit(peek(0))) {
    // The whole run the buffer holds at once, for long runs of digits.
    pos_ += significand.take_digits(buffer_.data() + pos_, buffer_.size() - pos_, after_point);
    any = true;
  }
  return any;
}

// The exponent part after a token's digits, 0 when there is none: an 'e'
// without digits after it (and its sign) stays unread.
std::int64_t NumberReader::scan_exponent() {
  const int c = peek(0);
  if (c != 'e' && c != 'E') return 0;
  const int s = peek(1);
  const bool has_sign = s == '+' || s == '-';
  if (!is_digit(peek(has_sign ? 2 : 1))) return 0;
  consume(has_sign ? 2 : 1);
  std::int64_t e = 0;
  for (int d; is_digit(d = peek(0)); consume(1)) {
    if (e < kExponentCap) e = e * 10 + (d - '0');
  }
  return s == '-' ? -e : e;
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
  // Memory that ran out within the token fails the read as well.
  return !no_number && !failed_;
}

bool NumberReader::read(double& target) {
  double v = 0.0;
  if (!start_read() || !scan_double(v) || failed_) return false;
  target = v;
  return true;
}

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

int NumberReader::read_byte_after_line() {
  for (int c; (c = peek(0)) != '\n'; consume(1)) {
    if (c < 0) return -1;
  }
  consume(1);
  const int c = peek(0);
  if (c >= 0) consume(1);
  return c;
}

}  // namespace console
