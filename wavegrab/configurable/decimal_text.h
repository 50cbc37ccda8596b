// Numbers in the texts the library writes: the shortest decimal that reads
// back as the same double ("0.5", "250000", "1e+07").
#pragma once

#include "drivers/nicaiu.h"

namespace wavegrab {

struct DecimalText {
  char digits[32];  // NUL-terminated; the longest double takes 24
};

DecimalText shortest_decimal(float64 value);

}  // namespace wavegrab
