// The simulated devices' configuration: the NISIM_* environment variables,
// parsed, and the per-function call counters that NISIM_FAIL's @N counts with.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standins/common/fault_rules.h"
#include "standins/common/setting_problem.h"
#include "standins/common/settings_watch.h"
#include "standins/nicaiu/sim_device.h"
#include "standins/nicaiu/sim_functions.h"
#include "standins/nicaiu/sim_variables.h"

namespace nisim {

using EnvironmentTexts = standin::VariableTexts<kVariableCount>;

struct DeviceSpec {
  std::string name;
  int channels = 0;
  std::string product_type;
};

struct Config {
  std::vector<DeviceSpec> devices = {{"Dev1", 8, kDefaultProductType}};
  double rate_min = 1.0;
  double rate_max = 250000.0;
  std::uint64_t min_samples = 2;
  bool virtual_time = false;
  standin::FaultRules failures;
  std::optional<std::uint64_t> short_read;
  std::string trace_path;

  // The first variable found unusable, with its value and why.
  std::optional<standin::SettingProblem> problem;

  const DeviceSpec* device_named(const std::string& name) const;  // case-insensitive
  // The injected status for the call-th call of f, if any.
  const standin::FaultRule* failure_for(Function f, std::uint64_t call) const;
};

Config parse_config(const EnvironmentTexts& texts);

struct CallConfig {
  std::shared_ptr<const Config> config;
  std::uint64_t call = 0;  // this call's number among the calls of its function, from 1
};

// Reads the variables (through the process's environment), parses them again
// when any text differs from the last call's, which also resets every call
// counter, and counts this call of f.
CallConfig begin_call(Function f);

// At teardown, with the module's lock held: frees what begin_call keeps.
void release_call_state();

}  // namespace nisim
