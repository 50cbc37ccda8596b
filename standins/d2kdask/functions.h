// The four functions the simulated driver offers, as its settings and its
// trace name them; tests include this list too.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace d2ksim {

enum class Function : std::size_t { kRegisterCard, kChannelConfig, kReadChannel, kReleaseCard };

inline constexpr std::size_t kFunctionCount = 4;
inline constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = {
    "D2K_Register_Card", "D2K_AI_CH_Config", "D2K_AI_VReadChannel", "D2K_Release_Card"};

// The exported name, e.g. "D2K_Register_Card".
constexpr std::string_view function_name(Function function) {
  return kFunctionNames[static_cast<std::size_t>(function)];
}

}  // namespace d2ksim
