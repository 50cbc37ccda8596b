// Each command's options into its settings: the defaults, every value form
// taken, and every bad value refused with one line naming it.
#include "cli/command_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

using cli::AcquireSettings;
using cli::Parse;
using cli::PointSettings;

// The shortest finite run that parses: channels, rate and sample count. Tests pass it alone to see
// the defaults, or put it in front of a case's own arguments. Its numbers feed expected values
// elsewhere, since the default time-out is worked out from 5000 samples at 1000 per second, so
// changing them breaks those cases too.
const std::vector<std::string> kRequired{"--channels", "Dev1/ai0:1", "--rate",
                                         "1000",       "--samples",  "5000"};

// Puts the required options before the case's own, not after. The last of a repeated option wins,
// so a case with "--rate", "abc" replaces the good 1000 and its fault names 'abc'. Appending them
// instead would let the good values hide the bad ones.
std::vector<std::string> with_required(std::vector<std::string> args) {
  args.insert(args.begin(), kRequired.begin(), kRequired.end());
  return args;
}

TEST(AcquireOptionsTest, DefaultsAreTenVoltsTheDriversTerminalAndTheRunPlusTenSeconds) {
  AcquireSettings settings;
  std::string fault;
  ASSERT_EQ(cli::parse_acquire(kRequired, settings, fault), Parse::kRun) << fault;
  EXPECT_EQ(settings.channels, "Dev1/ai0:1");
  EXPECT_EQ(settings.rate, 1000.0);
  EXPECT_EQ(settings.samples, 5000);
  EXPECT_EQ(settings.min_volts, -10.0);
  EXPECT_EQ(settings.max_volts, 10.0);
  EXPECT_EQ(settings.terminal, -1);
  // The run's length plus ten seconds: 5000 samples / 1000 per second = 5 s, and 5 + 10 = 15.
  EXPECT_EQ(settings.timeout_seconds, 15.0);
  EXPECT_EQ(settings.output, "");
  EXPECT_EQ(settings.plot, "");
  EXPECT_FALSE(settings.continuous);
  EXPECT_EQ(settings.duration_seconds, std::numeric_limits<double>::infinity());
  EXPECT_EQ(settings.on_overrun, "stop");
  EXPECT_EQ(settings.queue_seconds, 10.0);
  EXPECT_EQ(settings.split.kind, cli::SplitLength::Kind::kNone);
}

// Mixes the ways a value can be attached (next argument, "=", straight after a short option) with
// number forms: an exponent in 2.5e3 and a leading plus in +7. A time-out of 0 is a valid value
// here, and must come through as 0 rather than as the computed default.
TEST(AcquireOptionsTest, TakesEveryOptionInItsForms) {
  AcquireSettings settings;
  std::string fault;
  ASSERT_EQ(
      cli::parse_acquire({"-c", "Dev2/ai3:0", "-r2.5e3", "-n", "+7", "--range=-5,5", "--terminal",
                          "diff", "--timeout", "0", "-o", "out.csv", "--plot", "run.svg"},
                         settings, fault),
      Parse::kRun)
      << fault;
  EXPECT_EQ(settings.channels, "Dev2/ai3:0");
  EXPECT_EQ(settings.rate, 2500.0);
  EXPECT_EQ(settings.samples, 7);
  EXPECT_EQ(settings.min_volts, -5.0);
  EXPECT_EQ(settings.max_volts, 5.0);
  EXPECT_EQ(settings.terminal, 10106);
  EXPECT_EQ(settings.timeout_seconds, 0.0);
  EXPECT_EQ(settings.output, "out.csv");
  EXPECT_EQ(settings.plot, "run.svg");
}

// One option form and the single setting it should change. The arguments are completed by
// with_required, so a case lists just what differs from the plain finite run.
struct Value {
  std::vector<std::string> args;
  // A plain function pointer is enough because the lambdas in the table capture nothing. Returning
  // double lets one table cover integer and floating settings alike; a double holds 2147483647
  // exactly, so the largest sample count loses nothing in the conversion.
  double (*field)(const AcquireSettings&);
  double expected;
};

TEST(AcquireOptionsTest, TakesEachValueForm) {
  // "none" as a time-out is stored as -1, which is why a typed -1 can be refused elsewhere without
  // losing a way to wait without limit. In the repeated-rate case the time-out must be computed
  // after the whole line is read: 5000 / 500 + 10 = 20, where the first rate of 1 would have given
  // 5010.
  const Value cases[] = {
      {{"--timeout", "none"}, [](const AcquireSettings& s) { return s.timeout_seconds; }, -1.0},
      {{"--timeout", "2.5"}, [](const AcquireSettings& s) { return s.timeout_seconds; }, 2.5},
      {{"--range", "-0.2,+0.2"}, [](const AcquireSettings& s) { return s.max_volts; }, 0.2},
      {{"--terminal", "rse"}, [](const AcquireSettings& s) { return double(s.terminal); }, 10083},
      {{"--terminal", "nrse"}, [](const AcquireSettings& s) { return double(s.terminal); }, 10078},
      {{"--terminal", "pseudodiff"},
       [](const AcquireSettings& s) { return double(s.terminal); },
       12529},
      {{"--terminal", "default"}, [](const AcquireSettings& s) { return double(s.terminal); }, -1},
      {{"--samples", "2147483647"},
       [](const AcquireSettings& s) { return double(s.samples); },
       2147483647.0},
      {{"--rate", "1e-3"}, [](const AcquireSettings& s) { return s.rate; }, 0.001},
      // The last of a repeated option wins, and the default time-out follows it.
      {{"--rate", "1", "--rate", "500"},
       [](const AcquireSettings& s) { return s.timeout_seconds; },
       20.0},
  };
  for (const Value& c : cases) {
    AcquireSettings settings;
    std::string fault;
    // ASSERT rather than EXPECT: after a refused parse the field would say nothing useful, so the
    // test ends here and prints the fault that caused it.
    ASSERT_EQ(cli::parse_acquire(with_required(c.args), settings, fault), Parse::kRun)
        << testing::PrintToString(c.args) << ": " << fault;
    EXPECT_EQ(c.field(settings), c.expected) << testing::PrintToString(c.args);
  }
}

// Arguments that must be refused, with the complete message expected. The text is compared whole,
// so rewording a message in the parser means changing it here as well. The same type serves the
// acquire and the point tests.
struct Bad {
  std::vector<std::string> args;
  std::string fault;
};

// Each case's arguments, completed by `complete`, refused with its fault.
template <std::size_t N, typename Complete>
void expect_acquire_faults(const Bad (&cases)[N], Complete complete) {
  // The array is taken by reference so that its length N is deduced from the table. `complete` is
  // any callable that turns a case's arguments into a full command line: with_required,
  // continuous_with, or a lambda that returns them unchanged. Settings and fault are new for each
  // case, so a message left by one cannot satisfy the next.
  for (const Bad& c : cases) {
    AcquireSettings settings;
    std::string fault;
    EXPECT_EQ(cli::parse_acquire(complete(c.args), settings, fault), Parse::kFault)
        << testing::PrintToString(c.args);
    EXPECT_EQ(fault, c.fault);
  }
}

TEST(AcquireOptionsTest, RefusesEachBadValueNamingIt) {
  // Numbers must use up the whole text, so a trailing space or "0x10" is refused, and so are
  // values that overflow, such as 1e999. The sample limit is tested from just above, 2147483648
  // being one past the largest accepted count. The last file case spells one path in two ways, so
  // comparing the two names as plain strings would not be enough to catch it.
  const Bad cases[] = {
      {{"--rate", "abc"}, "--rate 'abc' is not a number of samples per second above 0"},
      {{"--rate", "0"}, "--rate '0' is not a number of samples per second above 0"},
      {{"--rate", "-1000"}, "--rate '-1000' is not a number of samples per second above 0"},
      {{"--rate", "1e999"}, "--rate '1e999' is not a number of samples per second above 0"},
      {{"--rate", "inf"}, "--rate 'inf' is not a number of samples per second above 0"},
      {{"--rate", "nan"}, "--rate 'nan' is not a number of samples per second above 0"},
      {{"--rate", "1000 "}, "--rate '1000 ' is not a number of samples per second above 0"},
      {{"--rate", ""}, "--rate '' is not a number of samples per second above 0"},
      {{"--samples", "-3"}, "--samples '-3' is not a whole number from 1 to 2147483647"},
      {{"--samples", "0"}, "--samples '0' is not a whole number from 1 to 2147483647"},
      {{"--samples", "2147483648"},
       "--samples '2147483648' is not a whole number from 1 to 2147483647"},
      {{"--samples", "1e3"}, "--samples '1e3' is not a whole number from 1 to 2147483647"},
      {{"--samples", "0x10"}, "--samples '0x10' is not a whole number from 1 to 2147483647"},
      {{"--range", "5"}, "--range '5' is not MIN,MAX in volts with MIN below MAX"},
      {{"--range", "5,-5"}, "--range '5,-5' is not MIN,MAX in volts with MIN below MAX"},
      {{"--range", "1,1"}, "--range '1,1' is not MIN,MAX in volts with MIN below MAX"},
      {{"--range", "-5,5,6"}, "--range '-5,5,6' is not MIN,MAX in volts with MIN below MAX"},
      {{"--range", "a,b"}, "--range 'a,b' is not MIN,MAX in volts with MIN below MAX"},
      {{"--terminal", "Diff"},
       "--terminal 'Diff' is not one of default, rse, nrse, diff, pseudodiff"},
      {{"--timeout", "-1"}, "--timeout '-1' is not a number of seconds from 0, nor none"},
      {{"--timeout", "soon"}, "--timeout 'soon' is not a number of seconds from 0, nor none"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--plot"}, "option '--plot' needs a value"},
      {{"-o", ""}, "--output '' names no file"},
      {{"--plot="}, "--plot '' names no file"},
      {{"-o", "run.csv", "--plot", "run.csv"},
       "--output 'run.csv' and --plot 'run.csv' name one file"},
      {{"--plot", "./x/../run.csv", "-o", "run.csv"},
       "--output 'run.csv' and --plot './x/../run.csv' name one file"},
      {{"extra"}, "unexpected argument 'extra'"},
  };
  expect_acquire_faults(cases, with_required);
}

// The counterpart of kRequired for a run without end. It has no --samples, because that option and
// --continuous exclude each other and every case built on this list would be refused.
const std::vector<std::string> kContinuous{"--channels", "Dev1/ai0:1", "--rate", "1000",
                                           "--continuous"};

// Same order as with_required, for the same reason: the case's own options come last and win over
// the base ones.
std::vector<std::string> continuous_with(std::vector<std::string> args) {
  args.insert(args.begin(), kContinuous.begin(), kContinuous.end());
  return args;
}

// Checks the unit conversions along the way: 2.5h is 2.5 * 3600 = 9000 s and 1m is 60 s. The
// sample count stays 0 and the time-out is -1, the same value "none" gives, since there is no
// count from which to compute one.
TEST(AcquireOptionsTest, AContinuousRunHasNoCountNoTimeOutAndItsOwnOptions) {
  AcquireSettings settings;
  std::string fault;
  ASSERT_EQ(cli::parse_acquire(continuous_with({"--duration", "2.5h", "--on-overrun", "continue",
                                                "-o", "run.csv", "--queue", "1m"}),
                               settings, fault),
            Parse::kRun)
      << fault;
  EXPECT_TRUE(settings.continuous);
  EXPECT_EQ(settings.samples, 0);
  EXPECT_EQ(settings.timeout_seconds, -1.0);
  EXPECT_EQ(settings.duration_seconds, 9000.0);
  EXPECT_EQ(settings.on_overrun, "continue");
  EXPECT_EQ(settings.queue_seconds, 60.0);
  // Its time-out, when given, still bounds the whole run.
  settings = AcquireSettings();
  ASSERT_EQ(cli::parse_acquire(continuous_with({"--timeout", "60"}), settings, fault), Parse::kRun)
      << fault;
  EXPECT_EQ(settings.timeout_seconds, 60.0);
}

TEST(AcquireOptionsTest, PlansTheSamplesOfEachRun) {
  struct Plan {
    std::vector<std::string> args;
    // 64 bits are needed: 250000 samples per second for 24 h is 250000 * 86400 = 21600000000, far
    // beyond a 32-bit count.
    std::int64_t samples;
  };
  // A finite run plans its own count; a continuous one plans rate times duration, or 0 when it has
  // no duration. Both 3 * 0.5 and 1000 * 0.0015 give 1.5 and must plan 2, not 1. A product too
  // large for the 64-bit result, as with a rate of 1e300, also plans 0 instead of being converted.
  const Plan cases[] = {
      {{"-c", "Dev1/ai0", "-r", "1000", "-n", "2147483647"}, 2147483647},
      {{"-c", "Dev1/ai0", "-r", "1000", "--continuous"}, 0},
      {{"-c", "Dev1/ai0", "-r", "3", "--continuous", "--duration", "0.5"}, 2},
      {{"-c", "Dev1/ai0", "-r", "1000", "--continuous", "--duration", "0.0015"}, 2},
      {{"-c", "Dev1/ai0", "-r", "250000", "--continuous", "--duration", "24h"}, 21600000000},
      {{"-c", "Dev1/ai0", "-r", "1e300", "--continuous", "--duration", "1h"}, 0},
  };
  for (const Plan& c : cases) {
    AcquireSettings settings;
    std::string fault;
    ASSERT_EQ(cli::parse_acquire(c.args, settings, fault), Parse::kRun) << fault;
    EXPECT_EQ(cli::planned_samples(settings), c.samples) << testing::PrintToString(c.args);
  }
}

TEST(AcquireOptionsTest, TakesEachTimeForm) {
  struct Time {
    const char* text;
    double seconds;
  };
  // A bare number means seconds, and an exponent may stand before the unit: 1.5e1m is 15 * 60 =
  // 900. "none" becomes infinity, equal to the default duration. Comparisons are exact, so 0.1s
  // must give the very double that 0.1 does.
  const Time cases[] = {{"90", 90.0},     {"90s", 90.0},     {"15m", 900.0},
                        {"2.5h", 9000.0}, {"0.1s", 0.1},     {"1e-3", 1e-3},
                        {"+2m", 120.0},   {"1.5e1m", 900.0}, {"none", HUGE_VAL}};
  for (const Time& c : cases) {
    AcquireSettings settings;
    std::string fault;
    ASSERT_EQ(cli::parse_acquire(continuous_with({"--duration", c.text}), settings, fault),
              Parse::kRun)
        << c.text << ": " << fault;
    EXPECT_EQ(settings.duration_seconds, c.seconds) << c.text;
  }
}

TEST(AcquireOptionsTest, TakesEachSplitForm) {
  using Kind = cli::SplitLength::Kind;
  struct Split {
    const char* text;
    Kind kind;
    double seconds, bytes;
  };
  // The unit decides the kind, and the member of the other kind must stay 0. kB, MB and GB count
  // in thousands, KiB, MiB and GiB in 1024s: 3MiB is 3 * 1048576 = 3145728. Sizes end up as whole
  // bytes, so 1.0005kB, which is 1000.5 bytes, gives 1000.
  const Split cases[] = {
      {"10m", Kind::kTime, 600.0, 0.0},         {"30s", Kind::kTime, 30.0, 0.0},
      {"1.5h", Kind::kTime, 5400.0, 0.0},       {"100MB", Kind::kSize, 0.0, 1e8},
      {"64kB", Kind::kSize, 0.0, 64000.0},      {"4GB", Kind::kSize, 0.0, 4e9},
      {"1KiB", Kind::kSize, 0.0, 1024.0},       {"3MiB", Kind::kSize, 0.0, 3145728.0},
      {"4GiB", Kind::kSize, 0.0, 4294967296.0}, {"1.0005kB", Kind::kSize, 0.0, 1000.0},
  };
  for (const Split& c : cases) {
    AcquireSettings settings;
    std::string fault;
    // An output file is part of every case because --split is refused without one.
    ASSERT_EQ(
        cli::parse_acquire(continuous_with({"-o", "run.csv", "--split", c.text}), settings, fault),
        Parse::kRun)
        << c.text << ": " << fault;
    EXPECT_EQ(settings.split.kind, c.kind) << c.text;
    EXPECT_EQ(settings.split.seconds, c.seconds) << c.text;
    EXPECT_EQ(settings.split.bytes, c.bytes) << c.text;
  }
}

TEST(AcquireOptionsTest, RefusesEachBadContinuousValueNamingIt) {
  // Shared ending of the time messages. --duration adds ", nor none" to it, while --queue uses it
  // as it stands, because a queue must have a finite length.
  const std::string time = "is not a time above 0 such as 90, 90s, 15m or 2.5h";
  const std::string split =
      "is not a time with s, m or h (10m) nor a size with kB, MB, GB, KiB, MiB or GiB (100MB)";
  // Units are case-sensitive and must match in full: 100KB, 1kiB and 10M are refused, and 10ms is
  // not read as 10m. A split needs a unit, unlike a duration. 0.0005kB is half a byte, which
  // leaves no whole byte to split at. Where "none" is followed by 0x1, the last value is the one
  // judged.
  const Bad cases[] = {
      {{"-o", "run.csv", "--split", "100"}, "--split '100' " + split},
      {{"-o", "run.csv", "--split", "100KB"}, "--split '100KB' " + split},
      {{"-o", "run.csv", "--split", "100mb"}, "--split '100mb' " + split},
      {{"-o", "run.csv", "--split", "100B"}, "--split '100B' " + split},
      {{"-o", "run.csv", "--split", "1M"}, "--split '1M' " + split},
      {{"-o", "run.csv", "--split", "1kiB"}, "--split '1kiB' " + split},
      {{"-o", "run.csv", "--split", "0MB"}, "--split '0MB' " + split},
      {{"-o", "run.csv", "--split", "0.0005kB"}, "--split '0.0005kB' " + split},
      {{"-o", "run.csv", "--split", "-10m"}, "--split '-10m' " + split},
      {{"-o", "run.csv", "--split", "10 MB"}, "--split '10 MB' " + split},
      {{"-o", "run.csv", "--split", "MB"}, "--split 'MB' " + split},
      {{"-o", "run.csv", "--split", "1e999GB"}, "--split '1e999GB' " + split},
      {{"-o", "run.csv", "--split", "10ms"}, "--split '10ms' " + split},
      {{"--split", "10m"}, "--split needs --output FILE: standard output cannot be split"},
      {{"-o", "-", "--split", "10m"},
       "--split needs --output FILE: standard output cannot be split"},
      {{"--duration", "0"}, "--duration '0' " + time + ", nor none"},
      {{"--duration", "-5m"}, "--duration '-5m' " + time + ", nor none"},
      {{"--duration", "10 m"}, "--duration '10 m' " + time + ", nor none"},
      {{"--duration", "10min"}, "--duration '10min' " + time + ", nor none"},
      {{"--duration", "1d"}, "--duration '1d' " + time + ", nor none"},
      {{"--duration", "h"}, "--duration 'h' " + time + ", nor none"},
      {{"--duration", "10M"}, "--duration '10M' " + time + ", nor none"},
      {{"--duration", "infs"}, "--duration 'infs' " + time + ", nor none"},
      {{"--duration", "1e999h"}, "--duration '1e999h' " + time + ", nor none"},
      {{"--duration", ""}, "--duration '' " + time + ", nor none"},
      {{"--on-overrun", "Stop"}, "--on-overrun 'Stop' is not one of stop, continue"},
      {{"--on-overrun", "ignore"}, "--on-overrun 'ignore' is not one of stop, continue"},
      {{"--duration", "none", "--duration", "0x1"}, "--duration '0x1' " + time + ", nor none"},
      {{"--queue", "0s"}, "--queue '0s' " + time},
      {{"--queue", "none"}, "--queue 'none' " + time},
      {{"--queue", "5x"}, "--queue '5x' " + time},
      {{"--samples", "10"},
       "--continuous and --samples exclude each other: a run without end has no count"},
      {{"--continuous", "-o", "run.csv", "-n", "10"},
       "--continuous and --samples exclude each other: a run without end has no count"},
      {{"--continuous=yes"}, "option '--continuous' takes no value"},
  };
  expect_acquire_faults(cases, continuous_with);
}

TEST(AcquireOptionsTest, AFiniteRunRefusesTheContinuousOptions) {
  // What counts is that the option was given, not its value: "stop" and 10 are the defaults and
  // are still refused. The split case names an output file so that the message about a missing
  // --output cannot come first.
  const Bad cases[] = {
      {{"--duration", "10s"}, "--duration is for a run without end (--continuous)"},
      {{"--on-overrun", "stop"}, "--on-overrun is for a run without end (--continuous)"},
      {{"--queue", "10"}, "--queue is for a run without end (--continuous)"},
      {{"-o", "run.csv", "--split", "10m"}, "--split is for a run without end (--continuous)"},
  };
  expect_acquire_faults(cases, with_required);
}

TEST(AcquireOptionsTest, NamesTheFirstMissingOption) {
  // Missing options are reported in a fixed order, channels, rate, samples, whatever order the
  // others were typed in. The empty case lacks all three and names --channels.
  const Bad cases[] = {
      {{}, "--channels is missing"},
      {{"--channels", "Dev1/ai0"}, "--rate is missing"},
      {{"-c", "Dev1/ai0", "-r", "10"}, "--samples is missing"},
      {{"-r", "10", "-n", "10"}, "--channels is missing"},
  };
  // The arguments go through unchanged; either base list would supply the very options these cases
  // leave out.
  expect_acquire_faults(cases, [](std::vector<std::string> args) { return args; });
}

// Help must win even when a bad value stands before it, as in "--rate", "abc", "--help", so a
// parser cannot stop at the first bad value it meets. The required options may be absent too.
TEST(CommandOptionsTest, HelpWinsOverMissingAndBadValues) {
  AcquireSettings acquire;
  PointSettings point;
  std::string fault;
  EXPECT_EQ(cli::parse_acquire({"--rate", "abc", "--help"}, acquire, fault), Parse::kHelp);
  EXPECT_EQ(cli::parse_acquire({"-h"}, acquire, fault), Parse::kHelp);
  EXPECT_EQ(cli::parse_point({"--help"}, point, fault), Parse::kHelp);
  EXPECT_EQ(cli::parse_devices({"-h"}, fault), Parse::kHelp);
}

TEST(PointOptionsTest, TakesCardAndChannel) {
  PointSettings settings;
  std::string fault;
  // 65535 is the top of the accepted range, and the refusals below test 65536, one past it.
  ASSERT_EQ(cli::parse_point({"--card", "65535", "--channel=3"}, settings, fault), Parse::kRun)
      << fault;
  EXPECT_EQ(settings.card, 65535);
  EXPECT_EQ(settings.channel, 3);
}

TEST(PointOptionsTest, RefusesEachBadValueNamingIt) {
  // Unknown options and stray arguments are reported ahead of missing ones: "--channels" here also
  // leaves --channel unset, yet the message names the unknown option. It also shows that a longer
  // name is not taken for the known one.
  const Bad cases[] = {
      {{"--card", "0"}, "--channel is missing"},
      {{"--channel", "0"}, "--card is missing"},
      {{"--card", "-1", "--channel", "0"}, "--card '-1' is not a whole number from 0 to 65535"},
      {{"--card", "0", "--channel", "65536"},
       "--channel '65536' is not a whole number from 0 to 65535"},
      {{"--card", "x", "--channel", "0"}, "--card 'x' is not a whole number from 0 to 65535"},
      {{"--card", "0", "--channels", "0"}, "unknown option '--channels'"},
      {{"--card", "0", "--channel", "0", "more"}, "unexpected argument 'more'"},
  };
  // A loop of its own, since expect_acquire_faults is tied to parse_acquire and its settings type.
  for (const Bad& c : cases) {
    PointSettings settings;
    std::string fault;
    EXPECT_EQ(cli::parse_point(c.args, settings, fault), Parse::kFault);
    EXPECT_EQ(fault, c.fault);
  }
}

// This command has no settings to fill, so its parser takes just the arguments and the fault. With
// "--rate", "1" the option is what gets reported, not the stray "1" after it. One fault string
// serves all the calls, so each refusal must replace the previous message rather than add to it.
TEST(DevicesOptionsTest, TakesNothingButHelp) {
  std::string fault;
  EXPECT_EQ(cli::parse_devices({}, fault), Parse::kRun);
  EXPECT_EQ(cli::parse_devices({"--rate", "1"}, fault), Parse::kFault);
  EXPECT_EQ(fault, "unknown option '--rate'");
  EXPECT_EQ(cli::parse_devices({"Dev1"}, fault), Parse::kFault);
  EXPECT_EQ(fault, "unexpected argument 'Dev1'");
}

}  // namespace
