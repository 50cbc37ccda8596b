// The shortest decimal text that reads back as a given double, byte for byte
// as std::to_chars(first, last, value) writes it (fixed or exponent form,
// whichever is shorter; fixed on a tie). The digits come from Giulietti's
// Schubfach method, several times faster than the library's own, which a CSV
// of millions of values pays for number by number.
#pragma once

#include <cstdint>

namespace kit {

// Writes the text at `out` (room for 24 bytes) and returns its end.
char* write_shortest(double value, char* out);

// The decimal digits of `n` (below 10^17), exactly `count` of them (leading
// zeros when it has fewer), ending at `end`.
void write_digits(std::uint64_t n, char* end, int count);
// How many digits `n` (1 to 10^17) has.
int digit_count(std::uint64_t n);

// The exact floor(log10(2^e)), floor(log10(3/4 * 2^e)) and floor(log2(10^e))
// for the exponents of doubles (|e| up to 1700), by integer arithmetic.
constexpr int floor_log10_pow2(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 661971961083) >> 41);
}
constexpr int floor_log10_three_quarters_pow2(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 661971961083 - 274743187321) >> 41);
}
constexpr int floor_log2_pow10(int e) {
  return static_cast<int>((static_cast<std::int64_t>(e) * 913124641741) >> 38);
}

}  // namespace kit
