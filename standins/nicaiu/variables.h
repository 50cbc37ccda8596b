// The environment variables the simulated devices are set up with, in the
// order the settings read them; tests include this list too.
#pragma once

#include <array>
#include <cstddef>

namespace nisim {

inline constexpr std::size_t kVariableCount = 11;
inline constexpr std::array<const char*, kVariableCount> kVariableNames = {
    "NISIM_DEVICES",        "NISIM_RATE_MIN",     "NISIM_RATE_MAX",    "NISIM_MIN_SAMPLES",
    "NISIM_VIRTUAL_TIME",   "NISIM_FAIL",         "NISIM_SHORT_READ",  "NISIM_TRACE",
    "NISIM_OVERFLOW_AFTER", "NISIM_UNPLUG_AFTER", "NISIM_STALL_AFTER",
};
// The one that names a file.
inline constexpr std::size_t kTraceVariable = 7;

}  // namespace nisim
