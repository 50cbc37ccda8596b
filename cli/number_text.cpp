#include "cli/number_text.h"

#include <charconv>
#include <cmath>

#include "cli/shortest_double.h"

namespace cli {

namespace {

// from_chars takes a '-' but no '+'; the tool takes either, once.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

char* shortest_text(double value, char* out) { return write_shortest(value, out); }

char* fixed_text(double value, int decimals, char* out) {
  // A value that rounds to zero reads "0", never "-0".
  if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
  const auto [end, error] =
      std::to_chars(out, out + kNumberTextMax, value, std::chars_format::fixed, decimals);
  // Too long for fixed digits: the shortest form says the same value.
  return error == std::errc() ? end : shortest_text(value, out);
}

bool parse_number(std::string_view text, double& value) {
  const std::string_view digits = without_plus(text);
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                            std::chars_format::general);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

bool parse_integer(std::string_view text, std::int64_t& value) {
  const std::string_view digits = without_plus(text);
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  value = parsed;
  return true;
}

}  // namespace cli
