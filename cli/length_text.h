// Lengths of a run as the options write them: a time with s, m or h
// ("90s", "15m", "2.5h").
#pragma once

#include <string_view>

namespace cli {

// A time above 0: a number with s, m or h, or a bare number of seconds;
// false for anything else (also inf, and a space between).
bool parse_time(std::string_view text, double& seconds);

}  // namespace cli
