// Splitting and reading the simulated driver's environment variables.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace d2ksim {

// `text` without the blanks around it.
std::string_view Trimmed(std::string_view text);

// The fields of `text` between `separator`s, blanks around each removed; an
// empty or blank text has no fields.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// `text` as a whole decimal integer (optional sign, blanks around it) within
// [minimum, maximum]; nothing for anything else.
std::optional<long> ParseInteger(std::string_view text, long minimum, long maximum);

}  // namespace d2ksim
