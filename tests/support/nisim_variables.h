// Every variable the simulated acquisition driver reads, so a test can start
// from its defaults: the stand-in's own list.
#pragma once

#include "standins/nicaiu/variables.h"

namespace test_support {

inline constexpr const auto& kNisimVariables = nisim::kVariableNames;

}  // namespace test_support
