// The options of one command in the usual GNU forms: "--rate 1000",
// "--rate=1000", "-o FILE", "-oFILE", "-h", "--" ending the options. A value
// is the next argument whatever it looks like ("--range -5,5"), as getopt
// takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct OptionRule {
  std::string_view long_name;  // without "--"
  char short_name;             // '\0': none
  bool takes_value;
};

struct ScannedOption {
  const OptionRule* rule;
  std::string value;  // empty for an option without a value
};

struct ScannedCommandLine {
  std::vector<ScannedOption> options;  // in the order given
  std::vector<std::string> operands;   // the arguments that are no options
};

// Scans `args` against `rules`. On a fault, returns nothing and sets
// `fault` to one line naming the argument ("unknown option '--foo'").
std::optional<ScannedCommandLine> scan_command_line(const std::vector<std::string>& args,
                                                    const std::vector<OptionRule>& rules,
                                                    std::string& fault);

}  // namespace cli
