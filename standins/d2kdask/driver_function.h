// The four functions the simulated driver offers, as its settings and its
// trace name them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace d2ksim {

enum class DriverFunction { kRegisterCard, kChannelConfig, kReadChannel, kReleaseCard };

inline constexpr std::size_t kDriverFunctionCount = 4;

// The exported name, e.g. "D2K_Register_Card".
std::string_view NameOf(DriverFunction function);

// The function exported under `name`, if it is one of the four.
std::optional<DriverFunction> FunctionNamed(std::string_view name);

}  // namespace d2ksim
