// A command's options as one table, a row each: the scanner's rule, the
// settings field it fills, its parser, its help and its default. The
// scanning, the settings and the help's option lines all come from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "voltkit/command_line.h"

namespace voltkit {

template <typename Settings>
struct OptionRow {
  OptionRule rule;
  const char* setting;     // the field of Settings it fills; null: none (help)
  const char* value_name;  // the value as --help names it; "" for a flag
  const char* help;        // its help, one '\n' between lines
  // Parsed before the given values; null: no default (or required).
  const char* default_value;
  bool required;
  // Takes `value` into `settings`; false with what the value is not.
  bool (*parse)(const std::string& value, Settings& settings, std::string& why);
};

// One option's lines of --help, its help from `column` on.
std::string option_help_lines(const OptionRule& rule, const char* value_name, const char* help,
                              std::size_t column);

template <typename Settings>
std::vector<OptionRule> option_rules(const std::vector<OptionRow<Settings>>& rows) {
  std::vector<OptionRule> rules;
  for (const OptionRow<Settings>& row : rows) rules.push_back(row.rule);
  return rules;
}

template <typename Settings>
std::string option_help(const std::vector<OptionRow<Settings>>& rows, std::size_t column) {
  std::string text;
  for (const OptionRow<Settings>& row : rows) {
    text += option_help_lines(row.rule, row.value_name, row.help, column);
  }
  return text;
}

}  // namespace voltkit
