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
constexpr Unit kSizeUnits[] = {{"kB", 1e3},     {"MB", 1e6},        {"GB", 1e9},
                               {"KiB", 1024.0}, {"MiB", 1048576.0}, {"GiB", 1073741824.0}};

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

bool parse_split(std::string_view text, SplitLength& split) {
  double value = 0.0;
  if (parse_with_unit(text, kTimeUnits, value)) {
    split = {SplitLength::Kind::kTime, value, 0.0};
    return true;
  }
  // No size unit ends in a time unit's letter, nor one in another.
  if (parse_with_unit(text, kSizeUnits, value) && std::floor(value) >= 1.0) {
    split = {SplitLength::Kind::kSize, 0.0, std::floor(value)};
    return true;
  }
  return false;
}

}  // namespace cli
