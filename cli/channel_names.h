// The physical channels of a channel expression, in acquisition order, by
// Wavegrab's own expansion (no driver call).
#pragma once

#include <string>
#include <vector>

namespace cli {

// False when the expression cannot be parsed.
bool expand_channels(const std::string& expression, std::vector<std::string>& names);

// What --channels is told when expand_channels fails.
std::string channels_fault(const std::string& expression);

}  // namespace cli
