// An axis of the picture: values to pixels, and ticks at round values
// (1, 2 or 5 times a power of ten) with labels of as many decimals as the
// step needs.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct Tick {
  double value;
  std::string label;
};

class PlotScale {
 public:
  // Values `low` to `high` (low < high) onto pixels `from` to `to` (either
  // direction: the volts axis grows upward).
  PlotScale(double low, double high, double from, double to)
      : low_(low), high_(high), from_(from), to_(to) {}

  double pixel(double value) const {
    return from_ + (value - low_) / (high_ - low_) * (to_ - from_);
  }
  // About `wanted` ticks, none outside low..high.
  std::vector<Tick> ticks(int wanted) const;

 private:
  double low_;
  double high_;
  double from_;
  double to_;
};

// The round step (1, 2 or 5 times a power of ten) nearest above span / wanted.
double round_step(double span, int wanted);

}  // namespace cli
