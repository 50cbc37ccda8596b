// Every variable the simulated acquisition driver reads, so a test can start
// from its defaults.
#pragma once

namespace test_support {

inline constexpr const char* kNisimVariables[] = {
    "NISIM_DEVICES",      "NISIM_RATE_MIN", "NISIM_RATE_MAX",   "NISIM_MIN_SAMPLES",
    "NISIM_VIRTUAL_TIME", "NISIM_FAIL",     "NISIM_SHORT_READ", "NISIM_TRACE",
};

}  // namespace test_support
