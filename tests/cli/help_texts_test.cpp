// The help of each command names every option it takes (with its short
// form), lists the exit statuses and stays plain ASCII within 79 columns.
#include "cli/help_texts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_options.h"

namespace {

struct Command {
  const char* name;
  const std::vector<cli::OptionRule>& options;
};

TEST(HelpTextsTest, EachCommandsHelpNamesEveryOption) {
  const Command commands[] = {{"devices", cli::devices_options()},
                              {"acquire", cli::acquire_options()},
                              {"point", cli::point_options()},
                              {"watch", cli::watch_options()}};
  for (const Command& command : commands) {
    const std::string help = cli::command_help(command.name);
    EXPECT_EQ(help.rfind(std::string("Usage: voltkit ") + command.name, 0), 0u) << command.name;
    for (const cli::OptionRule& option : command.options) {
      const std::string long_form = "--" + std::string(option.long_name);
      const std::string shown = option.short_name != '\0'
                                    ? std::string("-") + option.short_name + ", " + long_form
                                    : "    " + long_form;
      EXPECT_NE(help.find("  " + shown + " "), std::string::npos) << command.name << " " << shown;
    }
  }
  EXPECT_EQ(cli::command_help("help"), nullptr);
  EXPECT_EQ(cli::command_help(""), nullptr);
}

TEST(HelpTextsTest, EveryHelpListsTheExitStatusesInPlainAscii) {
  for (const char* help :
       {cli::kToolHelp, cli::kDevicesHelp, cli::kAcquireHelp, cli::kPointHelp, cli::kWatchHelp}) {
    const std::string text = help;
    for (const char* status : {"\n  0    success\n", "\n  1    ", "\n  2    ", "\n  130  "}) {
      EXPECT_NE(text.find(status), std::string::npos) << status;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 79u) << line;
      for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line;
    }
  }
}

TEST(HelpTextsTest, DefaultsOfAcquireAreSaid) {
  const std::string help = cli::kAcquireHelp;
  EXPECT_NE(help.find("--range MIN,MAX  the input range in volts (default -10,10)\n"),
            std::string::npos);
  EXPECT_NE(help.find("(default: the run's length N / R plus 10)"), std::string::npos);
}

TEST(HelpTextsTest, UsageHintNamesTheCommandsHelp) {
  EXPECT_EQ(cli::usage_hint("acquire"), "Try 'voltkit acquire --help' for more information.\n");
  EXPECT_EQ(cli::usage_hint(""), "Try 'voltkit --help' for more information.\n");
}

}  // namespace
