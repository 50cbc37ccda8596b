// The options of voltkit acquire: a row each, and the checks across them.
#include <cmath>
#include <limits>

#include "cli/command_options.h"
#include "cli/length_text.h"
#include "shared/number_text.h"
#include "shared/platform/same_file.h"
#include "wavegrab.h"

namespace cli {

namespace {

// Added to the run's own length for the default time-out.
constexpr double kTimeoutMargin = 10.0;

// Shared by parse_queue and by parse_duration, which appends ", nor none", so the text must stay
// open at its end.
constexpr char kNotATime[] = "is not a time above 0 such as 90, 90s, 15m or 2.5h";

struct TerminalName {
  const char* name;
  std::int32_t value;  // WAVEGRAB_TERMINAL_*
};
// parse_terminal looks for an exact match, so "RSE" is refused. A word added here must also go
// into that function's fault text and into the row's help, which both spell the list out by hand.
constexpr TerminalName kTerminals[] = {
    {"default", WAVEGRAB_TERMINAL_DEFAULT},
    {"rse", WAVEGRAB_TERMINAL_RSE},
    {"nrse", WAVEGRAB_TERMINAL_NRSE},
    {"diff", WAVEGRAB_TERMINAL_DIFF},
    {"pseudodiff", WAVEGRAB_TERMINAL_PSEUDODIFF},
};

// Takes whatever text it is given, the empty one included, so this parser reports no fault. The
// unnamed parameter is there because the rows need parsers of one signature.
bool parse_channels(const std::string& value, AcquireSettings& settings, std::string&) {
  settings.channels = value;
  return true;
}

// The comparison with 0 refuses zero, negatives and a NaN alike. Later steps rely on that:
// parse_acquire divides by the rate and planned_samples multiplies by it.
bool parse_rate(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (kit::parse_number(value, settings.rate) && settings.rate > 0.0) return true;
  why = "is not a number of samples per second above 0";
  return false;
}

bool parse_samples(const std::string& value, AcquireSettings& settings, std::string& why) {
  std::int64_t integer = 0;
  // The upper bound is the largest 32-bit integer, so the narrowing below loses nothing:
  // 2147483647 passes and 2147483648 does not. 0 is refused too, because continuous_fits stores it
  // for a run without end.
  if (!integer_within(value, 1, std::numeric_limits<std::int32_t>::max(), integer)) {
    why = "is not a whole number from 1 to 2147483647";
    return false;
  }
  settings.samples = static_cast<std::int32_t>(integer);
  return true;
}

// Sets the flag and nothing else. Whether it agrees with the other options is left to
// continuous_fits, which runs once the whole line is read, so the options may come in any order.
bool parse_continuous(const std::string&, AcquireSettings& settings, std::string&) {
  settings.continuous = true;
  return true;
}

bool parse_duration(const std::string& value, AcquireSettings& settings, std::string& why) {
  // Infinity serves as "no limit" without a separate flag: times a rate above 0 it stays infinite,
  // and planned_samples turns that into 0.
  if (value == "none") {
    settings.duration_seconds = std::numeric_limits<double>::infinity();
    return true;
  }
  if (parse_time(value, settings.duration_seconds)) return true;
  why = std::string(kNotATime) + ", nor none";
  return false;
}

// Has no branch for "none", unlike parse_duration, so the message does not offer that word.
bool parse_queue(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (parse_time(value, settings.queue_seconds)) return true;
  why = kNotATime;
  return false;
}

// continuous_fits later reads the kind stored here: with anything but kNone it insists on an
// output file.
bool parse_split_option(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (parse_split(value, settings.split)) return true;
  why = "is not a time with s, m or h (10m) nor a size with kB, MB, GB, KiB, MiB or GiB (100MB)";
  return false;
}

// Keeps the word itself, so code that reads on_overrun has to compare with these same two
// spellings.
bool parse_on_overrun(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (value == "stop" || value == "continue") {
    settings.on_overrun = value;
    return true;
  }
  why = "is not one of stop, continue";
  return false;
}

// Both ends go into locals and are stored only when the pair is good, so a refused value leaves
// the earlier range in place. In "-5,5" the comma is at index 2, which gives "-5" and "5".
bool parse_range(const std::string& value, AcquireSettings& settings, std::string& why) {
  const std::size_t comma = value.find(',');
  double low = 0.0;
  double high = 0.0;
  // The missing comma must be tested first: npos + 1 wraps to 0, and the second substr would then
  // take the whole text. Writing !(low < high) refuses equal ends such as 5,5 and also a NaN,
  // which low >= high would let through.
  if (comma == std::string::npos || !kit::parse_number(value.substr(0, comma), low) ||
      !kit::parse_number(value.substr(comma + 1), high) || !(low < high)) {
    why = "is not MIN,MAX in volts with MIN below MAX";
    return false;
  }
  settings.min_volts = low;
  settings.max_volts = high;
  return true;
}

bool parse_terminal(const std::string& value, AcquireSettings& settings, std::string& why) {
  for (const TerminalName& terminal : kTerminals) {
    if (value == terminal.name) {
      settings.terminal = terminal.value;
      return true;
    }
  }
  why = "is not one of default, rse, nrse, diff, pseudodiff";
  return false;
}

// A negative limit means none, so the number branch starts at 0: a typed -1 is refused, and the
// word is the one way to ask for no limit.
bool parse_timeout(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (value == "none") {
    settings.timeout_seconds = -1.0;
    return true;
  }
  if (kit::parse_number(value, settings.timeout_seconds) && settings.timeout_seconds >= 0.0) {
    return true;
  }
  why = "is not a number of seconds from 0, nor none";
  return false;
}

// An empty path already has a meaning in the settings: standard output for the CSV, no picture for
// the plot. Without this check "--output=" would pass silently as standard output.
bool file_named(const std::string& value, std::string& why) {
  if (!value.empty()) return true;
  why = "names no file";
  return false;
}

bool parse_output(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (!file_named(value, why)) return false;
  // The check for an empty name has to come before this line, because "-" becomes an empty path
  // here and continuous_fits reads that as standard output.
  settings.output = value == "-" ? std::string() : value;
  return true;
}

// "-" has no special meaning here and is stored as a path like other names.
bool parse_plot(const std::string& value, AcquireSettings& settings, std::string& why) {
  if (!file_named(value, why)) return false;
  settings.plot = value;
  return true;
}

// The options of a run without end against the others: --samples or
// --continuous, and the continuous run's own options only with it.
bool continuous_fits(const ScannedCommandLine& scanned, AcquireSettings& settings,
                     std::string& fault) {
  if (!settings.continuous) {
    if (!given(scanned, "samples")) {
      fault = "--samples is missing";
      return false;
    }
    // given() looks at what was typed, not at the settings, so "--queue 10s" is refused here
    // although it equals the default.
    for (const char* option : {"duration", "queue", "split", "on-overrun"}) {
      if (given(scanned, option)) {
        fault = "--" + std::string(option) + " is for a run without end (--continuous)";
        return false;
      }
    }
    return true;
  }
  if (given(scanned, "samples")) {
    fault = "--continuous and --samples exclude each other: a run without end has no count";
    return false;
  }
  // parse_output has turned "-" into an empty path by now, so "--split 10m -o -" is refused as
  // well.
  if (settings.split.kind != SplitLength::Kind::kNone && settings.output.empty()) {
    fault = "--split needs --output FILE: standard output cannot be split";
    return false;
  }
  settings.samples = 0;
  return true;
}

}  // namespace

// Built on the first call and then shared by reference. A row joins an option's spelling, the
// readers of the settings it fills, its help, its default and its parser. A reader gives either a
// number (first function) or a text (second), and the other one is null. --range has two readers
// because one option fills two settings.
const std::vector<OptionRow<AcquireSettings>>& acquire_rows() {
  static const std::vector<OptionRow<AcquireSettings>> rows{
      {{"channels", 'c', true},
       {{"channels", nullptr,
         [](const AcquireSettings& s) -> const std::string& { return s.channels; }}},
       "LIST",
       "the channels: Dev1/ai0, a range Dev1/ai0:3 (either\n"
       "way round) or a list \"Dev1/ai0, Dev1/ai2\"",
       nullptr,
       true,
       parse_channels},
      {{"rate", 'r', true},
       {{"rate", [](const AcquireSettings& s) { return s.rate; }, nullptr}},
       "R",
       "samples per second per channel, above 0",
       nullptr,
       true,
       parse_rate},
      {{"samples", 'n', true},
       {{"samples", [](const AcquireSettings& s) -> double { return s.samples; }, nullptr}},
       "N",
       "samples per channel, 1 to 2147483647",
       nullptr,
       false,
       parse_samples},
      // No end for the library: --samples' setting at 0 (parse_acquire).
      {{"continuous", '\0', false},
       {},
       "",
       "run without end, until --duration or a stop",
       nullptr,
       false,
       parse_continuous},
      {{"duration", '\0', true},
       {{"duration", [](const AcquireSettings& s) { return s.duration_seconds; }, nullptr}},
       "D",
       "end a continuous run after D: 90s, 15m, 2.5h\n"
       "(default none: until a stop)",
       "none",
       false,
       parse_duration},
      {{"queue", '\0', true},
       {},
       "D",
       "the samples held while the output is slow,\n"
       "as a time at the rate (default 10s)",
       "10s",
       false,
       parse_queue},
      {{"split", '\0', true},
       {},
       "LENGTH",
       "a continuous run's files one after another,\n"
       "run-0001.csv, ... for -o run.csv: each after\n"
       "a time (10m) or before a size (100MB, 1GiB)",
       nullptr,
       false,
       parse_split_option},
      {{"on-overrun", '\0', true},
       {{"on_overrun", nullptr,
         [](const AcquireSettings& s) -> const std::string& { return s.on_overrun; }}},
       "A",
       "on samples lost: stop, or continue after\n"
       "the gap (default stop)",
       "stop",
       false,
       parse_on_overrun},
      // +-10 V, as VoltBurst's and the settings table's.
      {{"range", '\0', true},
       {{"min_volts", [](const AcquireSettings& s) { return s.min_volts; }, nullptr},
        {"max_volts", [](const AcquireSettings& s) { return s.max_volts; }, nullptr}},
       "MIN,MAX",
       "the input range in volts (default -10,10)",
       "-10,10",
       false,
       parse_range},
      {{"terminal", '\0', true},
       {{"terminal", [](const AcquireSettings& s) -> double { return s.terminal; }, nullptr}},
       "CFG",
       "default, rse, nrse, diff or pseudodiff\n"
       "(default: the driver's own)",
       "default",
       false,
       parse_terminal},
      // The tool's own, counted over the pieces as they arrive (scan_stream.h):
      // the library's timeout bounds its one-call form only. Without it, the
      // run's own length plus a margin (parse_acquire).
      {{"timeout", '\0', true},
       {},
       "S",
       "seconds the whole run may take, or none\n"
       "(default: the run's length N / R plus 10)",
       nullptr,
       false,
       parse_timeout},
      {{"output", 'o', true},
       {},
       "FILE",
       "the CSV file (default, or -: standard output)",
       "-",
       false,
       parse_output},
      {{"plot", '\0', true},
       {},
       "FILE",
       "also draw the run as an SVG line chart",
       nullptr,
       false,
       parse_plot},
      help_row<AcquireSettings>(),
  };
  return rows;
}

// Derived from the rows, so a new option needs only its row. The rules must be static: the scanned
// options keep pointers to them.
const std::vector<OptionRule>& acquire_options() {
  static const std::vector<OptionRule> rules = option_rules(acquire_rows());
  return rules;
}

// Returns the count of a finite run as it is, and 0 for a run with no planned end, so a caller
// must not read 0 as "nothing to do".
std::int64_t planned_samples(const AcquireSettings& settings) {
  if (!settings.continuous) return settings.samples;
  // Rounds up, so that a started sample period counts: 0.25 s at 10 per second is 2.5, hence 3.
  // The product stays a double until it is compared, because casting infinity to an integer is
  // undefined; an infinite duration fails the comparison and gives 0.
  const double samples = std::ceil(settings.duration_seconds * settings.rate);
  // Beyond what a count holds exactly, the run has no end in sight.
  return samples < 9007199254740992.0 ? static_cast<std::int64_t>(samples) : 0;
}

// The order of the steps matters: the rows fill the settings, continuous_fits checks how they
// combine, and only then is the time-out derived from them. A request for help returns before
// those checks, so it needs no --samples.
Parse parse_acquire(const std::vector<std::string>& args, AcquireSettings& settings,
                    std::string& fault) {
  ScannedCommandLine scanned;
  const Parse parse = parse_rows(args, acquire_rows(), acquire_options(), settings, scanned, fault);
  if (parse != Parse::kRun) return parse;
  if (!continuous_fits(scanned, settings, fault)) return Parse::kFault;
  // Written one after the other, the picture would take the CSV's place.
  if (!settings.output.empty() && !settings.plot.empty() &&
      kit::same_file(settings.output, settings.plot)) {
    fault = quoted("output", settings.output) + " and " + quoted("plot", settings.plot) +
            " name one file";
    return Parse::kFault;
  }
  // Applies only when --timeout was not typed, so an explicit 0 or none is kept. 5000 samples at
  // 1000 per second give 5 + 10 = 15 seconds; a continuous run gets -1, the value parse_timeout
  // stores for none.
  if (!given(scanned, "timeout")) {
    // A run without end is bounded by --duration and Wavegrab's wait for
    // each piece, which the library's own timeout sets.
    settings.timeout_seconds =
        settings.continuous ? -1.0 : settings.samples / settings.rate + kTimeoutMargin;
  }
  return Parse::kRun;
}

}  // namespace cli
