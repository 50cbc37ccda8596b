// A command's options as one table, a row each: the scanner's rule, the
// library settings it reaches, its parser, its help and its default. The
// scanning, the settings, the help's option lines and what is set in the
// library all come from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"

namespace cli {

// How a command's arguments came out: settings to run with, a request for
// its help, or a fault (one line naming the argument).
enum class Parse { kRun, kHelp, kFault };

// A setting of the library's table (WavegrabListSettings) that an option's
// value reaches, and its value in the parsed settings: a number's or a
// text's, the other null.
template <typename Settings>
struct LibrarySetting {
  const char* name;
  double (*number)(const Settings& settings);
  const std::string& (*text)(const Settings& settings);
};

template <typename Settings>
struct OptionRow {
  OptionRule rule;
  // Empty for the tool's own options, and where a library takes no
  // settings by name.
  std::vector<LibrarySetting<Settings>> reaches;
  const char* value_name;  // the value as --help names it; "" for a flag
  const char* help;        // its help, one '\n' between lines
  // Parsed before the given values; null: no default (or required).
  const char* default_value;
  bool required;
  // Takes `value` into `settings`; false with what the value is not.
  bool (*parse)(const std::string& value, Settings& settings, std::string& why);
};

// "--rate '0'": an option's value as faults show it.
std::string quoted(std::string_view long_name, const std::string& value);

bool given(const ScannedCommandLine& scanned, std::string_view long_name);

// `text` a whole number from `low` to `high`.
bool integer_within(const std::string& text, std::int64_t low, std::int64_t high,
                    std::int64_t& value);

// One option's lines of --help, its help from `column` on.
std::string option_help_lines(const OptionRule& rule, const char* value_name, const char* help,
                              std::size_t column);

template <typename Settings>
std::vector<OptionRule> option_rules(const std::vector<OptionRow<Settings>>& rows) {
  std::vector<OptionRule> rules;
  rules.reserve(rows.size());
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

template <typename Settings>
OptionRow<Settings> help_row() {
  return {{"help", 'h', false}, {}, "", "show this help and end", nullptr, false, nullptr};
}

// Scans the arguments against the rows: kHelp as soon as help is asked for,
// else the defaults, then each value given in order, then the first required
// option missing; `scanned` keeps what was given. `rules` are
// option_rules(rows), which the scanned options point into.
template <typename Settings>
Parse parse_rows(const std::vector<std::string>& args, const std::vector<OptionRow<Settings>>& rows,
                 const std::vector<OptionRule>& rules, Settings& settings,
                 ScannedCommandLine& scanned, std::string& fault) {
  std::optional<ScannedCommandLine> result = scan_command_line(args, rules, fault);
  if (!result) return Parse::kFault;
  for (const ScannedOption& option : result->options) {
    if (rows[option.rule - rules.data()].parse == nullptr) return Parse::kHelp;
  }
  if (!result->operands.empty()) {
    fault = "unexpected argument '" + result->operands.front() + "'";
    return Parse::kFault;
  }
  scanned = std::move(*result);
  std::string why;
  for (const OptionRow<Settings>& row : rows) {
    if (row.default_value != nullptr) row.parse(row.default_value, settings, why);
  }
  for (const ScannedOption& option : scanned.options) {
    if (!rows[option.rule - rules.data()].parse(option.value, settings, why)) {
      fault = quoted(option.rule->long_name, option.value) + " " + why;
      return Parse::kFault;
    }
  }
  for (const OptionRow<Settings>& row : rows) {
    if (row.required && !given(scanned, row.rule.long_name)) {
      fault = "--" + std::string(row.rule.long_name) + " is missing";
      return Parse::kFault;
    }
  }
  return Parse::kRun;
}

}  // namespace cli
