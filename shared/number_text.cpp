#include "shared/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "shared/shortest_double.h"

namespace kit {

namespace {

// from_chars takes a '-' but no '+'; the tool takes either, once.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

char* shortest_text(double value, char* out) { return write_shortest(value, out); }

std::string shortest_text(double value) {
  char text[kNumberTextMax];
  return std::string(text, shortest_text(value, text));
}

char* fixed_text(double value, int decimals, char* out) {
  const auto [end, error] =
      std::to_chars(out, out + kNumberTextMax, value, std::chars_format::fixed, decimals);
  // Too long for fixed digits: the shortest form says the same value.
  if (error != std::errc()) return shortest_text(value, out);
  // A value that rounds to zero reads "0", never "-0". Judged on the digits
  // written, so no power of ten (and no math library) is needed.
  if (*out == '-' &&
      std::string_view(out + 1, end - out - 1).find_first_not_of("0.") == std::string_view::npos) {
    std::memmove(out, out + 1, static_cast<std::size_t>(end - out - 1));
    return end - 1;
  }
  return end;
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

bool parse_unsigned(std::string_view text, std::uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  std::uint64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace kit
