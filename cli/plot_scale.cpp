#include "cli/plot_scale.h"

#include <algorithm>
#include <cmath>

#include "shared/number_text.h"

namespace cli {

double round_step(double span, int wanted) {
  const double rough = span / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

std::vector<Tick> PlotScale::ticks(int wanted) const {
  std::vector<Tick> ticks;
  const double step = round_step(high_ - low_, wanted);
  // A span at the limits of doubles gets no ticks: an infinite step (or one
  // of no size), or tick numbers beyond 2^53, where doubles no longer count
  // by one.
  if (!std::isfinite(step) || !(step > 0.0)) return ticks;
  // Tick k is k * step: multiples, never sums, so no error builds up.
  const double first = std::ceil(low_ / step - 1e-9);
  const double count = std::floor(high_ / step + 1e-9) - first + 1.0;
  constexpr double kCountable = 9007199254740992.0;
  if (!(count >= 1.0 && count <= 10.0 * wanted && std::fabs(first) + count < kCountable)) {
    return ticks;
  }
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step))));
  for (int k = 0; k < static_cast<int>(count); ++k) {
    char text[kit::kNumberTextMax];
    const double value = (first + k) * step;
    ticks.push_back({value, std::string(text, kit::fixed_text(value, decimals, text))});
  }
  return ticks;
}

}  // namespace cli
