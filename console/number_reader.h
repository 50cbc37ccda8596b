// Reads the operator's numbers the way both console programs must: the same
// token rules on every toolchain, which the C and C++ libraries do not give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace console {

class DecimalSignificand;

class NumberReader {
 public:
  // Appends the next piece of input to `piece` (a line, part of one, or
  // several) and returns false at end of input. The reader asks for more
  // only when it needs to look at the next byte. A source that cannot get
  // the memory for a piece throws std::bad_alloc: the read then fails as if
  // input had ended.
  using LineSource = std::function<bool(std::string& piece)>;

  explicit NumberReader(LineSource source);

  // Standard input (file descriptor 0), in blocks as read(2) (_read on
  // Windows) delivers them: a console hands out a line at a time, a pipe
  // whatever it holds. What a block brings past the answers stays with the
  // reader; `read_byte_after_line` hands it on.
  static LineSource standard_input();

  // Each read skips blanks, tabs and line ends, then takes the longest token
  // of its kind; the rest of the line stays for the next read. A read that
  // finds no number fails and so does every later one, leaving its target
  // unchanged; only the first failed integer read stores 0 (a read that
  // meets the end of input before any token leaves its target unchanged).
  //
  // Floating point: [sign] digits with at most one '.', at least one digit,
  // then an optional exponent (e|E [sign] digits; an 'e' without digits is
  // not part of the token). Correctly rounded; overflow gives +/-DBL_MAX.
  // Integers: [sign], then "0x"/"0X" + hex digits, "0" + octal digits, or
  // decimal digits. int32 clamps to its limits; uint32 takes a minus sign
  // modulo 2^32 and clamps a magnitude above UINT32_MAX to UINT32_MAX.
  //
  // Memory stays bounded whatever the input: bytes are dropped once passed,
  // and a token keeps only the digits that decide its value.
  bool read(double& target);
  bool read(std::int32_t& target);
  bool read(std::uint32_t& target);

  // After the reads: the first byte after the line on which they stopped,
  // skipping the rest of that line (at least its line end), or -1 at end of
  // input. That is what a stream with a buffer of its own reads first when
  // the reads took their input a whole line at a time.
  int read_byte_after_line();

  bool failed() const { return failed_; }

  // What the source has delivered and no read has taken yet. For tests: the
  // programs never need it.
  std::string_view unread() const { return std::string_view(buffer_).substr(pos_); }

 private:
  // Magnitude of an integer token, saturated above UINT32_MAX.
  struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
  };

  // The byte `offset` places after the current position (at most 2, the
  // look-ahead of "0x" and "e+"), asking the source for more when the
  // buffer holds no more; -1 at end of input.
  int peek(std::size_t offset) {
    return pos_ + offset < buffer_.size() ? static_cast<unsigned char>(buffer_[pos_ + offset])
                                          : fetch(offset);
  }
  int fetch(std::size_t offset);
  void consume(std::size_t count) { pos_ += count; }
  // Skips white space; false at end of input.
  bool skip_space();
  // Skips to the next token; false (and failed from then on) once input has
  // failed or ended.
  bool start_read();
  // The next integer token; `no_number` tells a token that is no number
  // (which reads as 0) from input that had already failed or ended.
  bool read_integer(Integer& out, bool& no_number);
  // Both set failed_ when they find no number.
  bool scan_integer(Integer& out);
  bool scan_double(double& out);
  // A run of decimal digits into `significand`; false when there is none.
  bool scan_digits(DecimalSignificand& significand, bool after_point);
  std::int64_t scan_exponent();

  LineSource source_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;  // the source has reported end of input
  bool failed_ = false;
};

}  // namespace console
