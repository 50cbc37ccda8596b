#include "cli/length_text.h"

#include <cmath>
#include <cstddef>

#include "shared/number_text.h"

namespace cli {

namespace {

struct Unit {
  std::string_view suffix;
  double factor;
};

constexpr Unit kTimeUnits[] = {{"s", 1.0}, {"m", 60.0}, {"h", 3600.0}};

// The number before one of `units` times its factor, above 0 and finite;
// false when it is not, or the text ends in none of them.
template <std::size_t N>
bool parse_with_unit(std::string_view text, const Unit (&units)[N], double& value) {
  for (const Unit& unit : units) {
    if (text.size() <= unit.suffix.size() ||
        text.substr(text.size() - unit.suffix.size()) != unit.suffix) {
      continue;
    }
    double number = 0.0;
    if (!kit::parse_number(text.substr(0, text.size() - unit.suffix.size()), number)) {
      return false;
    }
    value = number * unit.factor;
    return number > 0.0 && std::isfinite(value);
  }
  return false;
}

}  // namespace

bool parse_time(std::string_view text, double& seconds) {
  if (parse_with_unit(text, kTimeUnits, seconds)) return true;
  return kit::parse_number(text, seconds) && seconds > 0.0;
}

}  // namespace cli
