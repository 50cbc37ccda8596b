// Lengths of a run and of its files as the options write them: a time with
// s, m or h ("90s", "15m", "2.5h"), a size in bytes with kB, MB, GB (powers
// of 10) or KiB, MiB, GiB (powers of 2).
#pragma once

#include <string_view>

namespace cli {

// A time above 0: a number with s, m or h, or a bare number of seconds;
// false for anything else (also inf, and a space between).
bool parse_time(std::string_view text, double& seconds);

// Where a run's files are split: after a time, or before a size.
struct SplitLength {
  enum class Kind { kNone, kTime, kSize };
  Kind kind = Kind::kNone;
  double seconds = 0.0;  // of a time split
  double bytes = 0.0;    // of a size split, whole
};

// A time with its unit, or a size of at least one byte with its unit; false
// for anything else (a bare number says neither).
bool parse_split(std::string_view text, SplitLength& split);

}  // namespace cli
