// Lengths of runs of blanks, digits and zeros at the start of a span of
// bytes, found a block of four 8-byte words at a time: long runs of these are
// the long inputs the number reader meets. Words are loaded with memcpy (no
// alignment, no aliasing assumed) and tested in all their bytes at once;
// within the block that ends the run, its end is found byte by byte, so the
// result does not depend on the byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace console {
namespace byte_runs {

using Word = std::uint64_t;

constexpr Word kOnes = 0x0101010101010101;
constexpr Word kHighBits = 0x8080808080808080;

// The high bit of each byte of `word` whose value lies in [low, high],
// nothing else; 1 <= low <= high < 0x80. The sums stay below 0x100 in every
// byte, so no carry crosses into the next one, and bytes of 0x80 and above
// (which lie in no such range) are masked out by ~word.
constexpr Word bytes_in_range(Word word, unsigned low, unsigned high) {
  const Word low_bits = word & ~kHighBits;
  const Word at_least_low = low_bits + (0x80 - low) * kOnes;
  const Word above_high = low_bits + (0x7f - high) * kOnes;
  return at_least_low & ~above_high & ~word & kHighBits;
}

constexpr bool is_blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool is_zero(unsigned char c) { return c == '0'; }

// Not 0 when a byte of `word` is no member of the run. Blanks, tabs and line
// ends; '\r' (of a "\r\n" line end), '\v' and '\f' count as well, as they
// do for the C library's readers.
constexpr Word outside_blanks(Word word) {
  return ~(bytes_in_range(word, '\t', '\r') | bytes_in_range(word, ' ', ' ')) & kHighBits;
}
constexpr Word outside_digits(Word word) { return ~bytes_in_range(word, '0', '9') & kHighBits; }
constexpr Word outside_zeros(Word word) { return word ^ ('0' * kOnes); }

// The length of the prefix of the `size` bytes at `bytes` whose every byte
// passes `in_run`; `outside` tells the same of a whole word. Long runs are
// mostly `common` repeated (blanks, zeros), which the cheapest test finds.
template <unsigned char common, Word (*outside)(Word), bool (*in_run)(unsigned char)>
std::size_t run_length(const char* bytes, std::size_t size) {
  constexpr Word kCommon = common * kOnes;
  std::size_t n = 0;
  for (Word block[4]; size - n >= sizeof block; n += sizeof block) {
    std::memcpy(block, bytes + n, sizeof block);
    const Word others =
        (block[0] ^ kCommon) | (block[1] ^ kCommon) | (block[2] ^ kCommon) | (block[3] ^ kCommon);
    if (others != 0 &&
        (outside(block[0]) | outside(block[1]) | outside(block[2]) | outside(block[3])) != 0) {
      break;
    }
  }
  while (n < size && in_run(static_cast<unsigned char>(bytes[n]))) ++n;
  return n;
}

}  // namespace byte_runs

inline std::size_t blank_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<' ', byte_runs::outside_blanks, byte_runs::is_blank>(bytes, size);
}
inline std::size_t digit_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<'0', byte_runs::outside_digits, byte_runs::is_digit>(bytes, size);
}
inline std::size_t zero_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<'0', byte_runs::outside_zeros, byte_runs::is_zero>(bytes, size);
}

}  // namespace console
