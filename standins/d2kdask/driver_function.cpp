/*
 * Maps DriverFunction values to exported names and back through one array. The enumerator's value
 * is the index, so both must keep the same order.
 */
#include "driver_function.h"

#include <array>

namespace d2ksim {

namespace {

constexpr std::array<std::string_view, kDriverFunctionCount> kNames = {
    "D2K_Register_Card", "D2K_AI_CH_Config", "D2K_AI_VReadChannel", "D2K_Release_Card"};

}  // namespace

std::string_view NameOf(DriverFunction function) {
  return kNames.at(static_cast<std::size_t>(function));
}

// The match is exact, including case.
std::optional<DriverFunction> FunctionNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames.at(i) == name) {
      return static_cast<DriverFunction>(i);
    }
  }
  return std::nullopt;
}

}  // namespace d2ksim
