// The simulated devices' settings: the NISIM_* environment variables, parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/common/fault_rules.h"
#include "standins/common/setting_problem.h"
#include "standins/common/settings_watch.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/variables.h"

namespace nisim {

using SettingsTexts = standin::VariableTexts<kVariableCount>;

struct DeviceSpec {
  std::string name;
  int channels = 0;
  std::string product_type;
};

// A continuous task's scripted faults (NISIM_OVERFLOW_AFTER, NISIM_UNPLUG_AFTER,
// NISIM_STALL_AFTER): at sample `after` per channel, counted from the task's
// creation; `lost` samples overwritten, or `seconds` of stall.
struct ScriptedOverflow {
  std::uint64_t after = 0;
  std::uint64_t lost = 0;
  std::string text;  // the variable's value, for the error text
};
struct ScriptedUnplug {
  std::uint64_t after = 0;
  std::string text;
};
struct ScriptedStall {
  std::uint64_t after = 0;
  double seconds = 0.0;
};
struct ScriptedFaults {
  std::optional<ScriptedOverflow> overflow;
  std::optional<ScriptedUnplug> unplug;
  std::optional<ScriptedStall> stall;
};

struct Settings {
  std::vector<DeviceSpec> devices = {{"Dev1", 8, kDefaultProductType}};
  double rate_min = 1.0;
  double rate_max = 250000.0;
  std::uint64_t min_samples = 2;
  bool virtual_time = false;
  standin::FaultRules faults;
  std::optional<std::uint64_t> short_read;
  std::string trace_path;
  ScriptedFaults scripted;

  // The first variable found unusable, with its value and why.
  std::optional<standin::SettingProblem> problem;

  const DeviceSpec* device_named(const std::string& name) const;  // case-insensitive
};

Settings parse_settings(const SettingsTexts& texts);

}  // namespace nisim
