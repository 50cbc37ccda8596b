/*
 * Builds one option's --help text, its label padded so that the help starts at a common column.
 */
#include "voltkit/option_table.h"

namespace voltkit {

std::string option_help_lines(const OptionRule& rule, const char* value_name, const char* help,
                              std::size_t column) {
  std::string line = rule.short_name != '\0' ? std::string("  -") + rule.short_name + ", --"
                                             : std::string("      --");
  line += rule.long_name;
  if (*value_name != '\0') line += std::string(" ") + value_name;
  // Also cuts a longer label, so `column` must exceed the longest one.
  line.resize(column, ' ');
  for (const char* c = help; *c != '\0'; ++c) {
    line += *c;
    if (*c == '\n') line.append(column, ' ');
  }
  return line + "\n";
}

}  // namespace voltkit
