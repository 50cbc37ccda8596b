// The environment variables the simulated driver is set up with, in the
// order its settings read them; tests include this list too.
#pragma once

#include <array>
#include <cstddef>

namespace d2ksim {

inline constexpr std::size_t kVariableCount = 3;
inline constexpr std::array<const char*, kVariableCount> kVariableNames = {
    "D2KSIM_CARDS", "D2KSIM_FAIL", "D2KSIM_TRACE"};
// The one that names a file.
inline constexpr std::size_t kTraceVariable = 2;

}  // namespace d2ksim
