/*
 * Holds the option tables of the point and devices commands and parses their arguments against
 * them. A point row joins an option's rule and help text to the function that stores its checked
 * value, and the scanner's rules are derived from the same rows. The tables are built at the first
 * call, so initialisers in other files can use them whatever order the files are initialised in.
 */
#include "cli/command_options.h"

#include <limits>

namespace cli {

namespace {

// On false, `number` keeps its old value and `why` holds a phrase without a subject, since card
// and channel share this check.
bool parse_card_number(const std::string& value, std::uint16_t& number, std::string& why) {
  std::int64_t integer = 0;
  if (!integer_within(value, 0, std::numeric_limits<std::uint16_t>::max(), integer)) {
    why = "is not a whole number from 0 to 65535";
    return false;
  }
  // The range check has to come before this narrowing, which would turn 65536 into 0.
  number = static_cast<std::uint16_t>(integer);
  return true;
}

}  // namespace

const std::vector<OptionRow<PointSettings>>& point_rows() {
  static const std::vector<OptionRow<PointSettings>> rows{
      {{"card", '\0', true},
       {},
       "C",
       "the card's number as D2K-DASK counts cards,\n"
       "0 to 65535",
       nullptr,
       true,
       [](const std::string& value, PointSettings& settings, std::string& why) {
         return parse_card_number(value, settings.card, why);
       }},
      {{"channel", '\0', true},
       {},
       "K",
       "the channel, 0 to 63 on a DAQ-2204",
       nullptr,
       true,
       [](const std::string& value, PointSettings& settings, std::string& why) {
         // The bound is that of 16 bits, not the help's 63: channel 64 passes here.
         return parse_card_number(value, settings.channel, why);
       }},
      help_row<PointSettings>(),
  };
  return rows;
}

const std::vector<OptionRow<DevicesSettings>>& devices_rows() {
  static const std::vector<OptionRow<DevicesSettings>> rows{help_row<DevicesSettings>()};
  return rows;
}

const std::vector<OptionRule>& point_options() {
  static const std::vector<OptionRule> rules = option_rules(point_rows());
  return rules;
}

const std::vector<OptionRule>& devices_options() {
  static const std::vector<OptionRule> rules = option_rules(devices_rows());
  return rules;
}

Parse parse_point(const std::vector<std::string>& args, PointSettings& settings,
                  std::string& fault) {
  ScannedCommandLine scanned;
  return parse_rows(args, point_rows(), point_options(), settings, scanned, fault);
}

Parse parse_devices(const std::vector<std::string>& args, std::string& fault) {
  // Has no fields; it gives parse_rows its settings type.
  DevicesSettings settings;
  ScannedCommandLine scanned;
  return parse_rows(args, devices_rows(), devices_options(), settings, scanned, fault);
}

}  // namespace cli
