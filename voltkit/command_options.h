// What each command takes: its options (command_line.h) and the settings
// they give, checked before anything is asked of a driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "voltkit/command_line.h"
#include "wavegrab.h"

namespace voltkit {

// The driver's terminal configuration when none is named.
inline constexpr std::int32_t kTerminalDefault = WAVEGRAB_TERMINAL_DEFAULT;

struct AcquireSettings {
  std::string channels;
  double rate = 0.0;
  std::int32_t samples = 0;
  // +-10 V, as VoltBurst's; the libraries' own default is +-5 V.
  double min_volts = -10.0;
  double max_volts = 10.0;
  std::int32_t terminal = kTerminalDefault;
  // Negative: no limit. Default: the run's own length plus 10 s.
  double timeout_seconds = 0.0;
  std::string output;  // empty: standard output
  std::string plot;    // empty: no picture
};

struct PointSettings {
  std::uint16_t card = 0;
  std::uint16_t channel = 0;
};

// How a command's arguments came out: settings to run with, a request for
// its help, or a fault (one line naming the argument).
enum class Parse { kRun, kHelp, kFault };

const std::vector<OptionRule>& acquire_options();
const std::vector<OptionRule>& point_options();
const std::vector<OptionRule>& devices_options();

Parse parse_acquire(const std::vector<std::string>& args, AcquireSettings& settings,
                    std::string& fault);
Parse parse_point(const std::vector<std::string>& args, PointSettings& settings,
                  std::string& fault);
Parse parse_devices(const std::vector<std::string>& args, std::string& fault);

}  // namespace voltkit
