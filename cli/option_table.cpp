/*
 * Shared helpers for the option tables: quoting a value for a fault, finding a given option,
 * parsing an integer within limits and laying out help lines.
 */
#include "cli/option_table.h"

#include "shared/number_text.h"

namespace cli {

std::string quoted(std::string_view long_name, const std::string& value) {
  return "--" + std::string(long_name) + " '" + value + "'";
}

bool given(const ScannedCommandLine& scanned, std::string_view long_name) {
  for (const ScannedOption& option : scanned.options) {
    if (option.rule->long_name == long_name) return true;
  }
  return false;
}

// `value` may already be overwritten when the range check fails, so it counts only on true.
bool integer_within(const std::string& text, std::int64_t low, std::int64_t high,
                    std::int64_t& value) {
  return kit::parse_integer(text, value) && value >= low && value <= high;
}

std::string option_help_lines(const OptionRule& rule, const char* value_name, const char* help,
                              std::size_t column) {
  std::string line = rule.short_name != '\0' ? std::string("  -") + rule.short_name + ", --"
                                             : std::string("      --");
  line += rule.long_name;
  if (*value_name != '\0') line += std::string(" ") + value_name;
  // Pads a short left part, but cuts one longer than `column`, so `column` must exceed the widest
  // option.
  line.resize(column, ' ');
  for (const char* c = help; *c != '\0'; ++c) {
    line += *c;
    if (*c == '\n') line.append(column, ' ');
  }
  return line + "\n";
}

}  // namespace cli
