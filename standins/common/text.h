// The text handling of the stand-ins' settings, error texts and traces; their
// numbers are written by kit::shortest_text (shared/number_text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

std::string_view trim(std::string_view text);
// The pieces of `text` between commas, each trimmed; a blank text has none.
std::vector<std::string_view> split_list(std::string_view text);

bool iequals(std::string_view a, std::string_view b);  // ASCII, case-insensitive

// Whole-text parses by the kit's number text (shared/number_text.h); nullopt
// when the text is not exactly such a number.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);  // decimal digits
std::optional<std::int64_t> parse_signed(std::string_view text);     // [+-] decimal digits
std::optional<double> parse_double(std::string_view text);           // finite decimal

// The text in double quotes, with \" \\ \n \r \t and \xHH for other bytes
// outside printable ASCII.
std::string quote(std::string_view text);

}  // namespace standin
