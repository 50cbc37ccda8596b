// Fuzz target: the number reader against a small model of the token rules,
// written separately and as plainly as possible (a scanner over the whole
// input, the value from glibc's strtod or from the digit string).
//
// Input: "<mode><kinds>|<bytes>". <mode> is one byte, a digit k ('0'..'9')
// or any byte b with k = b % 10: k == 0 hands the bytes to the reader a line
// at a time, k in 1..8 in pieces of k bytes, k == 9 through the programs'
// own source, standard input, from a file in memory read in blocks (none of
// which may change any result). <kinds> are up to 8 bytes, each selecting a
// read: 'd' double, 'i' int32, 'u' uint32, any other byte b the kind b % 3
// of these. Without a '|' among the first 10 bytes the whole input is
// <bytes>, read as double, uint32, int32, double. After the reads, the byte
// the wait for Enter gets is checked too. Example: "0du|1000 100\n".
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/number_reader.h"

namespace {

enum Kind { kDouble, kInt32, kUint32 };

struct Result {
  bool ok;
  double d;  // for kDouble
  std::int64_t i;
};

// The model: the whole input at once, one position, one failure flag.
class Model {
 public:
  explicit Model(std::string s) : s_(std::move(s)) {}

  bool failed() const { return failed_; }
  std::string rest() const { return s_.substr(p_); }

  // What a stream of its own reads first after the reads: the byte after
  // the line on which they stopped, or -1.
  int byte_after_line() const {
    std::size_t nl = s_.find('\n', p_);
    if (nl == std::string::npos || nl + 1 == s_.size()) return -1;
    return static_cast<unsigned char>(s_[nl + 1]);
  }

  // Returns what the read gives; `r.d`/`r.i` hold the value before on entry.
  void read(Kind kind, Result& r) {
    r.ok = false;
    if (failed_) return;
    while (p_ < s_.size() && s_[p_] != '\0' && std::strchr(" \t\n\r\v\f", s_[p_])) ++p_;
    if (p_ == s_.size()) {  // end of input: fail, target unchanged
      failed_ = true;
      return;
    }
    if (kind == kDouble) {
      read_double(r);
    } else {
      read_integer(kind, r);
    }
  }

 private:
  bool digit(std::size_t q) const { return q < s_.size() && s_[q] >= '0' && s_[q] <= '9'; }
  bool is(std::size_t q, char a, char b) const {
    return q < s_.size() && (s_[q] == a || s_[q] == b);
  }
  static int hex_value(char c) {
    const char* digits = "0123456789abcdef";
    char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    for (int k = 0; k < 16; ++k) {
      if (digits[k] == lower) return k;
    }
    return -1;
  }

  void read_double(Result& r) {
    std::size_t q = p_;
    if (is(q, '+', '-')) ++q;
    std::size_t digits = 0;
    while (digit(q)) ++q, ++digits;
    if (is(q, '.', '.')) {
      ++q;
      while (digit(q)) ++q, ++digits;
    }
    if (digits == 0) {  // not a number: fail, nothing stored
      failed_ = true;
      return;
    }
    if (is(q, 'e', 'E')) {
      std::size_t e = q + 1;
      if (is(e, '+', '-')) ++e;
      if (digit(e)) {
        while (digit(e)) ++e;
        q = e;
      }
    }
    std::string token = s_.substr(p_, q - p_);
    p_ = q;
    double v = std::strtod(token.c_str(), nullptr);  // glibc: correctly rounded
    if (std::isinf(v)) v = v > 0 ? DBL_MAX : -DBL_MAX;
    r.ok = true;
    r.d = v;
  }

  void read_integer(Kind kind, Result& r) {
    std::size_t q = p_;
    bool negative = false;
    if (is(q, '+', '-')) {
      negative = s_[q] == '-';
      ++q;
    }
    int base;
    if (is(q, '0', '0') && is(q + 1, 'x', 'X') && q + 2 < s_.size() && hex_value(s_[q + 2]) >= 0) {
      base = 16;
      q += 2;
    } else if (is(q, '0', '0')) {
      base = 8;
    } else if (digit(q)) {
      base = 10;
    } else {
      failed_ = true;  // not a number: fail, 0 stored
      r.i = 0;
      return;
    }
    std::string digits;
    while (q < s_.size()) {
      int v = hex_value(s_[q]);
      if (v < 0 || v >= base) break;
      if (!(digits.empty() && v == 0)) digits += s_[q];  // no leading zeros
      ++q;
    }
    p_ = q;
    // Sixteen digits of any of the three bases fit in 64 bits.
    bool huge = digits.size() > 16;
    std::uint64_t m = 0;
    if (!huge) {
      for (char c : digits) m = m * static_cast<std::uint64_t>(base) + hex_value(c);
    }
    r.ok = true;
    if (kind == kUint32) {
      if (huge || m > 4294967295u) {
        r.i = 4294967295;
      } else {
        r.i = negative ? (4294967296 - static_cast<std::int64_t>(m)) % 4294967296
                       : static_cast<std::int64_t>(m);
      }
    } else if (negative) {
      r.i = (huge || m > 2147483648u) ? -2147483648LL : -static_cast<std::int64_t>(m);
    } else {
      r.i = (huge || m > 2147483647u) ? 2147483647 : static_cast<std::int64_t>(m);
    }
  }

  std::string s_;
  std::size_t p_ = 0;
  bool failed_ = false;
};

[[noreturn]] void mismatch(const char* what, std::size_t read_index) {
  std::fprintf(stderr, "number reader and model differ: %s (read %zu)\n", what, read_index);
  std::abort();
}

constexpr unsigned kStandardInputMode = 9;

// Standard input on a file in memory holding `input` while the object
// lives, read in blocks as a program's standard input is; the descriptor
// that was there before comes back afterwards.
class InputOnStandardInput {
 public:
  explicit InputOnStandardInput(const std::string& input) : saved_(dup(0)) {
    const int fd = memfd_create("fuzz-input", 0);
    const bool ok = saved_ >= 0 && fd >= 0 &&
                    write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size()) &&
                    lseek(fd, 0, SEEK_SET) == 0 && dup2(fd, 0) == 0;
    if (fd >= 0) close(fd);
    if (!ok) {
      std::perror("fuzz_number_reader: input on standard input");
      std::abort();
    }
  }
  ~InputOnStandardInput() {
    dup2(saved_, 0);
    close(saved_);
  }
  InputOnStandardInput(const InputOnStandardInput&) = delete;
  InputOnStandardInput& operator=(const InputOnStandardInput&) = delete;

  std::size_t position() const { return static_cast<std::size_t>(lseek(0, 0, SEEK_CUR)); }

 private:
  int saved_;
};

// Bit for bit, so that -0.0 and 0.0 differ.
bool same_bits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t bar = all.find('|');
  unsigned mode = 0;
  std::vector<Kind> kinds;
  std::string input;
  if (bar != std::string::npos && bar >= 1 && bar <= 9) {
    auto m = static_cast<unsigned char>(all[0]);
    mode = (m >= '0' && m <= '9') ? m - '0' : m % 10;
    for (std::size_t k = 1; k < bar; ++k) {
      auto c = static_cast<unsigned char>(all[k]);
      kinds.push_back(c == 'd'   ? kDouble
                      : c == 'i' ? kInt32
                      : c == 'u' ? kUint32
                                 : static_cast<Kind>(c % 3));
    }
    input = all.substr(bar + 1);
  } else {
    kinds = {kDouble, kUint32, kInt32, kDouble};
    input = all;
  }
  if (kinds.empty()) kinds.push_back(kDouble);

  // The reader's source: lines (mode 0), fixed-size pieces, or standard
  // input. `delivered` counts what it has handed out.
  std::size_t delivered = 0;
  console::NumberReader::LineSource pieces = [&](std::string& line) {
    if (delivered == input.size()) return false;
    std::size_t end;
    if (mode == 0) {
      std::size_t nl = input.find('\n', delivered);
      end = nl == std::string::npos ? input.size() : nl + 1;
    } else {
      end = std::min(input.size(), delivered + mode);
    }
    line.append(input, delivered, end - delivered);
    delivered = end;
    return true;
  };
  std::optional<InputOnStandardInput> on_stdin;
  if (mode == kStandardInputMode) on_stdin.emplace(input);
  console::NumberReader reader(
      mode != kStandardInputMode
          ? pieces
          : [&, from_stdin = console::NumberReader::standard_input()](std::string& line) {
              const bool got = from_stdin(line);
              delivered = on_stdin->position();
              return got;
            });
  Model model(input);

  for (std::size_t k = 0; k < kinds.size(); ++k) {
    Result want{false, 12.5, 77};  // the targets' values before the read
    model.read(kinds[k], want);
    bool ok = false;
    switch (kinds[k]) {
      case kDouble: {
        double v = 12.5;
        ok = reader.read(v);
        if (!same_bits(v, want.d)) mismatch("double value", k);
        break;
      }
      case kInt32: {
        std::int32_t v = 77;
        ok = reader.read(v);
        if (v != want.i) mismatch("int32 value", k);
        break;
      }
      case kUint32: {
        std::uint32_t v = 77;
        ok = reader.read(v);
        if (v != want.i) mismatch("uint32 value", k);
        break;
      }
    }
    if (ok != want.ok) mismatch("success", k);
    if (reader.failed() != model.failed()) mismatch("failed()", k);
  }
  // What is left for the next reader: the reader's line plus what its source
  // has not handed out yet. Meaningless once the reads have failed.
  if (!model.failed()) {
    std::string rest = std::string(reader.unread()) + input.substr(delivered);
    if (rest != model.rest()) mismatch("leftover", kinds.size());
  }
  if (reader.read_byte_after_line() != model.byte_after_line()) {
    mismatch("byte after the line", kinds.size());
  }
  return 0;
}
