// The GNU forms of the option scanner: values in the next argument or after
// '=', short options with attached values, "--", and each fault named.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::OptionRule;
using cli::scan_command_line;

const std::vector<OptionRule> kRules{
    {"rate", 'r', true}, {"output", 'o', true}, {"help", 'h', false}, {"quiet", 'q', false}};

// Scanned options as "name=value" (flags as "name"), operands as "@operand".
std::vector<std::string> scanned(const std::vector<std::string>& args, std::string& fault) {
  const auto result = scan_command_line(args, kRules, fault);
  if (!result) return {"FAULT"};
  std::vector<std::string> shown;
  for (const auto& option : result->options) {
    shown.push_back(std::string(option.rule->long_name) +
                    (option.rule->takes_value ? "=" + option.value : ""));
  }
  for (const auto& operand : result->operands) shown.push_back("@" + operand);
  return shown;
}

struct Accepted {
  std::vector<std::string> args;
  std::vector<std::string> expected;
};

TEST(CommandLineTest, TakesTheGnuForms) {
  const Accepted cases[] = {
      {{}, {}},
      {{"--rate", "1000"}, {"rate=1000"}},
      {{"--rate=1000"}, {"rate=1000"}},
      {{"--rate="}, {"rate="}},
      {{"-r", "1000"}, {"rate=1000"}},
      {{"-r1000"}, {"rate=1000"}},
      {{"-o", "run.csv"}, {"output=run.csv"}},
      // A value is the next argument whatever it looks like.
      {{"--rate", "-5"}, {"rate=-5"}},
      {{"-o", "--help"}, {"output=--help"}},
      {{"--output=a=b"}, {"output=a=b"}},
      // Flags group, and the last of a group may take the rest as its value.
      {{"-qh"}, {"quiet", "help"}},
      {{"-qo", "x"}, {"quiet", "output=x"}},
      {{"-qox"}, {"quiet", "output=x"}},
      // Order kept, repeats kept (the last one wins where they are used).
      {{"--rate", "1", "-r", "2"}, {"rate=1", "rate=2"}},
      // Operands, "-" among them, and everything after "--".
      {{"a", "-", "--quiet"}, {"quiet", "@a", "@-"}},
      {{"--", "--rate", "-h"}, {"@--rate", "@-h"}},
  };
  for (const Accepted& c : cases) {
    std::string fault;
    EXPECT_EQ(scanned(c.args, fault), c.expected) << testing::PrintToString(c.args);
    EXPECT_EQ(fault, "");
  }
}

struct Refused {
  std::vector<std::string> args;
  std::string fault;
};

TEST(CommandLineTest, NamesTheArgumentAtFault) {
  const Refused cases[] = {
      {{"--rat", "1"}, "unknown option '--rat'"},
      {{"--rates=1"}, "unknown option '--rates'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qx"}, "unknown option '-x'"},
      {{"--rate"}, "option '--rate' needs a value"},
      {{"-o"}, "option '-o' needs a value"},
      {{"-qo"}, "option '-o' needs a value"},
      {{"--help=yes"}, "option '--help' takes no value"},
  };
  for (const Refused& c : cases) {
    std::string fault;
    const auto result = scan_command_line(c.args, kRules, fault);
    EXPECT_FALSE(result.has_value()) << testing::PrintToString(c.args);
    EXPECT_EQ(fault, c.fault) << testing::PrintToString(c.args);
  }
}

}  // namespace
