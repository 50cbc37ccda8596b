// The kit's value format: general notation with six significant digits and a
// three-digit exponent (1e-005), identical on every platform.
#pragma once

#include <cstddef>
#include <string>

namespace console {

// Longest text format_value can produce.
inline constexpr std::size_t kValueTextMax = 16;

// Writes the text of `value` to `out` (no NUL) and returns its length.
std::size_t format_value(double value, char* out);
std::string format_value(double value);

}  // namespace console
