// Numbers to and from text without the C library's locale: every platform
// writes and reads the same digits. The kit's one home for number text: the
// tool's CSV, picture and options, Wavegrab's texts and the stand-ins'
// settings and traces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// Longest text shortest_text can write ("-2.2250738585072014e-308").
inline constexpr std::size_t kNumberTextMax = 24;

// The shortest text that reads back as exactly `value`; returns its end.
char* shortest_text(double value, char* out);
std::string shortest_text(double value);

// `value` with `decimals` digits after the point (rounded to nearest), as
// an axis label wants it, or its shortest text when that is longer than
// kNumberTextMax; returns its end.
char* fixed_text(double value, int decimals, char* out);

// The whole of `text` as a decimal number (sign, digits, point, exponent);
// false for anything else, also for an empty text, inf and nan.
bool parse_number(std::string_view text, double& value);
// The whole of `text` as a decimal integer with an optional sign; false for
// anything else or beyond the range of int64.
bool parse_integer(std::string_view text, std::int64_t& value);
// The whole of `text` as decimal digits only (no sign); false for anything
// else or beyond the range of uint64.
bool parse_unsigned(std::string_view text, std::uint64_t& value);

}  // namespace kit
