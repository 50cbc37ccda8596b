// What each command takes: its options, one table of rows each
// (option_table.h), and the settings they give, checked before anything is
// asked of a driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/length_text.h"
#include "cli/option_table.h"

namespace cli {

// The defaults are the rows' own.
struct AcquireSettings {
  std::string channels;
  double rate = 0.0;
  std::int32_t samples = 0;  // 0 when continuous: no end
  bool continuous = false;
  // Of a run without end, in the task's time; inf: until stopped.
  double duration_seconds = 0.0;
  std::string on_overrun;  // "stop" or "continue", as Wavegrab takes it
  // The queue between the reads and the file, in seconds of samples.
  double queue_seconds = 0.0;
  SplitLength split;  // of a run without end's CSV into files in turn
  double min_volts = 0.0;
  double max_volts = 0.0;
  std::int32_t terminal = 0;  // WAVEGRAB_TERMINAL_*
  // Negative: no limit. Default: the run's own length plus 10 s.
  double timeout_seconds = 0.0;
  std::string output;  // empty: standard output
  std::string plot;    // empty: no picture
};

struct PointSettings {
  std::uint16_t card = 0;
  std::uint16_t channel = 0;
};

struct DevicesSettings {};

const std::vector<OptionRow<AcquireSettings>>& acquire_rows();
const std::vector<OptionRow<PointSettings>>& point_rows();
const std::vector<OptionRow<DevicesSettings>>& devices_rows();
// acquire's own rows of the channels, the rate, the range and the terminal
// configuration: watch sets the library's settings that these reach, then
// its own (a run without end).
const std::vector<OptionRow<AcquireSettings>>& watch_rows();

// The rows' rules, for the scanner.
const std::vector<OptionRule>& acquire_options();
const std::vector<OptionRule>& point_options();
const std::vector<OptionRule>& devices_options();
const std::vector<OptionRule>& watch_options();

Parse parse_acquire(const std::vector<std::string>& args, AcquireSettings& settings,
                    std::string& fault);
// The samples per channel the run will read: --samples, or of a run without
// end ceil(duration x rate), 0 with no duration.
std::int64_t planned_samples(const AcquireSettings& settings);
Parse parse_point(const std::vector<std::string>& args, PointSettings& settings,
                  std::string& fault);
Parse parse_devices(const std::vector<std::string>& args, std::string& fault);
Parse parse_watch(const std::vector<std::string>& args, AcquireSettings& settings,
                  std::string& fault);

}  // namespace cli
