// Lengths of runs of blanks, digits and zeros at the start of a span of
// bytes, found eight bytes at a time: long runs of these are the long inputs
// the number reader meets. Each word is loaded with memcpy (no alignment, no
// aliasing assumed) and tested in all its bytes at once; where a word holds
// a byte outside the run, the run's end is found byte by byte within it, so
// the result does not depend on the byte order.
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

// Blanks, tabs and line ends; '\r' (of a "\r\n" line end), '\v' and '\f'
// count as well, as they do for the C library's readers.
constexpr bool all_blank(Word word) {
  return (bytes_in_range(word, '\t', '\r') | bytes_in_range(word, ' ', ' ')) == kHighBits;
}
constexpr bool all_digits(Word word) { return bytes_in_range(word, '0', '9') == kHighBits; }
constexpr bool all_zeros(Word word) { return word == '0' * kOnes; }

// The length of the prefix of the `size` bytes at `bytes` whose every word
// passes `whole_word` and whose every byte passes `in_run`.
template <bool (*whole_word)(Word), bool (*in_run)(unsigned char)>
std::size_t run_length(const char* bytes, std::size_t size) {
  std::size_t n = 0;
  for (Word word; size - n >= sizeof word; n += sizeof word) {
    std::memcpy(&word, bytes + n, sizeof word);
    if (!whole_word(word)) break;
  }
  while (n < size && in_run(static_cast<unsigned char>(bytes[n]))) ++n;
  return n;
}

}  // namespace byte_runs

inline std::size_t blank_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<byte_runs::all_blank, byte_runs::is_blank>(bytes, size);
}
inline std::size_t digit_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<byte_runs::all_digits, byte_runs::is_digit>(bytes, size);
}
inline std::size_t zero_run(const char* bytes, std::size_t size) {
  return byte_runs::run_length<byte_runs::all_zeros, byte_runs::is_zero>(bytes, size);
}

}  // namespace console
