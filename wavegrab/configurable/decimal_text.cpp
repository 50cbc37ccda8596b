/*
 * Formats a double with std::to_chars and adds the NUL it leaves out.
 */
#include "wavegrab/configurable/decimal_text.h"

#include <charconv>

namespace wavegrab {

DecimalText shortest_decimal(float64 value) {
  DecimalText text{};
  *std::to_chars(text.digits, text.digits + sizeof text.digits - 1, value).ptr = '\0';
  return text;
}

}  // namespace wavegrab
