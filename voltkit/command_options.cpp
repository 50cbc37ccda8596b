/*
 * Turns the argument strings of each command into checked settings, or into a request for help, or
 * into one fault text. The three parse functions share scan(), which settles help and stray
 * operands before any value is looked at. The acquire and point parsers then take the values in
 * the order scanned, and check for required options after that. The first fault ends the parse, so
 * settings may be partly filled when the result is kFault and are meant for use only after kRun.
 */
#include "voltkit/command_options.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "voltkit/number_text.h"
#include "voltkit/same_file.h"

namespace voltkit {

namespace {

constexpr OptionRule kHelp{"help", 'h', false};
constexpr OptionRule kChannels{"channels", 'c', true};
constexpr OptionRule kRate{"rate", 'r', true};
constexpr OptionRule kSamples{"samples", 'n', true};
constexpr OptionRule kRange{"range", '\0', true};
constexpr OptionRule kTerminal{"terminal", '\0', true};
constexpr OptionRule kTimeout{"timeout", '\0', true};
constexpr OptionRule kOutput{"output", 'o', true};
constexpr OptionRule kPlot{"plot", '\0', true};
constexpr OptionRule kCard{"card", '\0', true};
constexpr OptionRule kChannel{"channel", '\0', true};

// Added to the run's own length for the default time-out.
constexpr double kTimeoutMargin = 10.0;

struct TerminalName {
  const char* name;
  std::int32_t value;  // WAVEGRAB_TERMINAL_*
};
// The fault text in take_acquire_value lists these names by hand, so a name added here has to be
// added there too.
constexpr TerminalName kTerminals[] = {
    {"default", kTerminalDefault},
    {"rse", WAVEGRAB_TERMINAL_RSE},
    {"nrse", WAVEGRAB_TERMINAL_NRSE},
    {"diff", WAVEGRAB_TERMINAL_DIFF},
    {"pseudodiff", WAVEGRAB_TERMINAL_PSEUDODIFF},
};

// Rules are copied into each command's table: an option is known by its name.
bool is(const OptionRule* rule, const OptionRule& which) {
  return rule->long_name == which.long_name;
}

// Names the option by its long form whichever form was typed: a bad value x for the rate reads
// --rate 'x'.
std::string quoted(const OptionRule& rule, const std::string& value) {
  return "--" + std::string(rule.long_name) + " '" + value + "'";
}

// Both bounds are included. On false, `value` may still hold a number that was out of range, so
// callers use it only after true.
bool integer_within(const std::string& text, std::int64_t low, std::int64_t high,
                    std::int64_t& value) {
  return parse_integer(text, value) && value >= low && value <= high;
}

// Each option's value into the settings; false with the fault set when the
// value is not one the option takes.
bool take_acquire_value(const ScannedOption& option, AcquireSettings& settings, bool& timeout_given,
                        std::string& fault) {
  const OptionRule* rule = option.rule;
  const std::string& value = option.value;
  std::int64_t integer = 0;
  if (is(rule, kChannels)) {
    settings.channels = value;
  } else if (is(rule, kRate)) {
    // Written as a negated comparison so that a NaN is refused too; `rate <= 0.0` would let it
    // through. The default time-out later divides by this rate.
    if (!parse_number(value, settings.rate) || !(settings.rate > 0.0)) {
      fault = quoted(*rule, value) + " is not a number of samples per second above 0";
      return false;
    }
  } else if (is(rule, kSamples)) {
    // Checked while still 64 bits wide: 2147483648 is refused here, where the cast below could not
    // hold it.
    if (!integer_within(value, 1, std::numeric_limits<std::int32_t>::max(), integer)) {
      fault = quoted(*rule, value) + " is not a whole number from 1 to 2147483647";
      return false;
    }
    settings.samples = static_cast<std::int32_t>(integer);
  } else if (is(rule, kRange)) {
    // Split at the first comma: "-5,5" gives -5 and 5, while "5,5" fails the strict comparison.
    // The locals keep a refused range out of the settings.
    const std::size_t comma = value.find(',');
    double low = 0.0;
    double high = 0.0;
    if (comma == std::string::npos || !parse_number(value.substr(0, comma), low) ||
        !parse_number(value.substr(comma + 1), high) || !(low < high)) {
      fault = quoted(*rule, value) + " is not MIN,MAX in volts with MIN below MAX";
      return false;
    }
    settings.min_volts = low;
    settings.max_volts = high;
  } else if (is(rule, kTerminal)) {
    const TerminalName* found = nullptr;
    // The match is exact, case included, so "RSE" is refused.
    for (const TerminalName& terminal : kTerminals) {
      if (value == terminal.name) found = &terminal;
    }
    if (found == nullptr) {
      fault = quoted(*rule, value) + " is not one of default, rse, nrse, diff, pseudodiff";
      return false;
    }
    settings.terminal = found->value;
  } else if (is(rule, kTimeout)) {
    timeout_given = true;
    // A typed -1 fails the check below, so only the word none yields the negative time-out. Zero
    // is accepted.
    if (value == "none") {
      settings.timeout_seconds = -1.0;
    } else if (!parse_number(value, settings.timeout_seconds) ||
               !(settings.timeout_seconds >= 0.0)) {
      fault = quoted(*rule, value) + " is not a number of seconds from 0, nor none";
      return false;
    }
  } else if (is(rule, kOutput) || is(rule, kPlot)) {
    // Refused before anything is stored, because run_acquire reads an empty output as standard
    // output and an empty plot as no picture. A "-" becomes that empty output; for the plot it
    // stays a file name.
    if (value.empty()) {
      fault = quoted(*rule, value) + " names no file";
      return false;
    }
    if (is(rule, kOutput)) {
      settings.output = value == "-" ? std::string() : value;
    } else {
      settings.plot = value;
    }
  }
  // An option without a branch above also ends here as taken. Help is the only one, and scan() has
  // returned before it could arrive; a new rule in acquire_options() needs its own branch or its
  // value is silently dropped.
  return true;
}

// Scans the arguments; kRun with the options in order, kHelp as soon as
// help is asked for, kFault for a scan fault or an operand.
Parse scan(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
           ScannedCommandLine& scanned, std::string& fault) {
  std::optional<ScannedCommandLine> result = scan_command_line(args, rules, fault);
  if (!result) return Parse::kFault;
  // Help prevails over operands and over bad values, but not over a fault found by
  // scan_command_line. `scanned` is filled only for kRun.
  for (const ScannedOption& option : result->options) {
    if (is(option.rule, kHelp)) return Parse::kHelp;
  }
  if (!result->operands.empty()) {
    fault = "unexpected argument '" + result->operands.front() + "'";
    return Parse::kFault;
  }
  scanned = std::move(*result);
  return Parse::kRun;
}

bool given(const ScannedCommandLine& scanned, const OptionRule& rule) {
  for (const ScannedOption& option : scanned.options) {
    if (is(option.rule, rule)) return true;
  }
  return false;
}

// The first of `required` not given, as a fault.
bool all_given(const ScannedCommandLine& scanned, std::initializer_list<const OptionRule*> required,
               std::string& fault) {
  // The order of `required` decides which gap is reported: with only the rate given, the fault
  // names --channels.
  for (const OptionRule* rule : required) {
    if (!given(scanned, *rule)) {
      fault = "--" + std::string(rule->long_name) + " is missing";
      return false;
    }
  }
  return true;
}

}  // namespace

// Built at the first call and kept until the program ends, so a pointer to one of its rules stays
// valid after the parse.
const std::vector<OptionRule>& acquire_options() {
  static const std::vector<OptionRule> rules{kChannels, kRate,   kSamples, kRange, kTerminal,
                                             kTimeout,  kOutput, kPlot,    kHelp};
  return rules;
}

const std::vector<OptionRule>& point_options() {
  static const std::vector<OptionRule> rules{kCard, kChannel, kHelp};
  return rules;
}

const std::vector<OptionRule>& devices_options() {
  static const std::vector<OptionRule> rules{kHelp};
  return rules;
}

Parse parse_acquire(const std::vector<std::string>& args, AcquireSettings& settings,
                    std::string& fault) {
  ScannedCommandLine scanned;
  const Parse parse = scan(args, acquire_options(), scanned, fault);
  if (parse != Parse::kRun) return parse;
  bool timeout_given = false;
  // Should an option occur twice, the later value overwrites the earlier one.
  for (const ScannedOption& option : scanned.options) {
    if (!take_acquire_value(option, settings, timeout_given, fault)) return Parse::kFault;
  }
  // Comes after the values, so a bad value is reported ahead of a missing option.
  if (!all_given(scanned, {&kChannels, &kRate, &kSamples}, fault)) return Parse::kFault;
  // Written one after the other, the picture would take the CSV's place.
  if (!settings.output.empty() && !settings.plot.empty() &&
      same_file(settings.output, settings.plot)) {
    fault = quoted(kOutput, settings.output) + " and " + quoted(kPlot, settings.plot) +
            " name one file";
    return Parse::kFault;
  }
  // Worked out last, since the rate and the samples may follow in any order and are known to be
  // given only now. For 5000 samples at 1000 per second the limit is 5 + 10 = 15 seconds.
  if (!timeout_given) settings.timeout_seconds = settings.samples / settings.rate + kTimeoutMargin;
  return Parse::kRun;
}

Parse parse_point(const std::vector<std::string>& args, PointSettings& settings,
                  std::string& fault) {
  ScannedCommandLine scanned;
  const Parse parse = scan(args, point_options(), scanned, fault);
  if (parse != Parse::kRun) return parse;
  for (const ScannedOption& option : scanned.options) {
    std::int64_t number = 0;
    // The check precedes the 16-bit cast, which would turn 70000 into 4464. Whatever is not the
    // card is then stored as the channel, which holds because help never gets past scan(); a
    // further option in point_options() would need its own case.
    if (!integer_within(option.value, 0, std::numeric_limits<std::uint16_t>::max(), number)) {
      fault = quoted(*option.rule, option.value) + " is not a whole number from 0 to 65535";
      return Parse::kFault;
    }
    (is(option.rule, kCard) ? settings.card : settings.channel) =
        static_cast<std::uint16_t>(number);
  }
  return all_given(scanned, {&kCard, &kChannel}, fault) ? Parse::kRun : Parse::kFault;
}

// No settings to fill: the scanned options are dropped, and kRun means that neither help nor an
// operand was found.
Parse parse_devices(const std::vector<std::string>& args, std::string& fault) {
  ScannedCommandLine scanned;
  return scan(args, devices_options(), scanned, fault);
}

}  // namespace voltkit
