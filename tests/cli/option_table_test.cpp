// The commands' option tables: names and library settings each in one row, every
// default one its own parser takes, every option line of --help a row's,
// and the help lines laid out in the column the command gives.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/help_texts.h"

namespace {

template <typename Settings>
void expect_rows_sound(const char* command, const std::vector<cli::OptionRow<Settings>>& rows) {
  std::set<std::string> long_names;
  std::set<char> short_names;
  std::set<std::string> settings_reached;
  for (const cli::OptionRow<Settings>& row : rows) {
    const std::string name(row.rule.long_name);
    EXPECT_TRUE(long_names.insert(name).second) << command << " --" << name;
    if (row.rule.short_name != '\0') {
      EXPECT_TRUE(short_names.insert(row.rule.short_name).second) << command << " --" << name;
    }
    for (const cli::LibrarySetting<Settings>& setting : row.reaches) {
      EXPECT_TRUE(settings_reached.insert(setting.name).second) << command << " " << setting.name;
      EXPECT_NE(setting.number == nullptr, setting.text == nullptr) << command << " --" << name;
      EXPECT_NE(row.parse, nullptr) << command << " --" << name;
    }
    EXPECT_EQ(row.rule.takes_value, *row.value_name != '\0') << command << " --" << name;
    EXPECT_FALSE(row.required && row.default_value != nullptr) << command << " --" << name;
    if (row.default_value != nullptr) {
      Settings settings;
      std::string why;
      EXPECT_TRUE(row.parse(row.default_value, settings, why))
          << command << " --" << name << ": " << why;
    }
  }
}

TEST(OptionTableTest, EachNameAndSettingIsOneRowAndEachDefaultParses) {
  expect_rows_sound("acquire", cli::acquire_rows());
  expect_rows_sound("point", cli::point_rows());
  expect_rows_sound("devices", cli::devices_rows());
  expect_rows_sound("watch", cli::watch_rows());
}

// One definition of each: watch's rows are acquire's, and no other (no
// count, no file).
TEST(OptionTableTest, WatchTakesAcquiresRowsOfWhatBothTake) {
  std::vector<std::string> names;
  for (const cli::OptionRow<cli::AcquireSettings>& row : cli::watch_rows()) {
    names.emplace_back(row.rule.long_name);
    const auto same = [&row](const cli::OptionRow<cli::AcquireSettings>& other) {
      return other.rule.long_name == row.rule.long_name && other.parse == row.parse &&
             other.help == row.help && other.reaches.size() == row.reaches.size();
    };
    EXPECT_TRUE(std::any_of(cli::acquire_rows().begin(), cli::acquire_rows().end(), same))
        << row.rule.long_name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"channels", "rate", "range", "terminal", "help"}));
  cli::AcquireSettings settings;
  std::string fault;
  ASSERT_EQ(cli::parse_watch({"-c", "Dev1/ai0:1", "-r", "250"}, settings, fault), cli::Parse::kRun)
      << fault;
  EXPECT_EQ(settings.rate, 250.0);
  EXPECT_EQ(settings.min_volts, -10.0);
}

template <typename Settings>
void expect_help_options_are_rows(const char* command,
                                  const std::vector<cli::OptionRow<Settings>>& rows) {
  std::set<std::string> long_names;
  for (const cli::OptionRow<Settings>& row : rows)
    long_names.insert(std::string(row.rule.long_name));
  std::istringstream lines(cli::command_help(command));
  std::set<std::string> shown;
  for (std::string line; std::getline(lines, line);) {
    // "  -c, --channels LIST  ..." or "      --range MIN,MAX  ...".
    const bool option_line = line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0;
    if (!option_line || line.compare(6, 2, "--") != 0) continue;
    const std::string name = line.substr(8, line.find(' ', 8) - 8);
    EXPECT_EQ(long_names.count(name), 1u) << command << ": " << line;
    shown.insert(name);
  }
  EXPECT_EQ(shown, long_names) << command;
}

TEST(OptionTableTest, EveryOptionInHelpIsARow) {
  expect_help_options_are_rows("acquire", cli::acquire_rows());
  expect_help_options_are_rows("point", cli::point_rows());
  expect_help_options_are_rows("devices", cli::devices_rows());
  expect_help_options_are_rows("watch", cli::watch_rows());
}

TEST(OptionTableTest, HelpLinesStartTheirTextInTheColumn) {
  struct Case {
    cli::OptionRule rule;
    const char* value_name;
    const char* help;
    std::size_t column;
    const char* expected;
  };
  const Case cases[] = {
      {{"rate", 'r', true}, "R", "per second", 16, "  -r, --rate R  per second\n"},
      {{"range", '\0', true}, "MIN,MAX", "volts", 23, "      --range MIN,MAX  volts\n"},
      {{"help", 'h', false}, "", "show it", 14, "  -h, --help  show it\n"},
      {{"timeout", '\0', true},
       "S",
       "seconds\nor none",
       18,
       "      --timeout S seconds\n                  or none\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::option_help_lines(c.rule, c.value_name, c.help, c.column), c.expected)
        << c.rule.long_name;
  }
}

}  // namespace
