// The simulated devices' configuration: the NISIM_* environment variables,
// parsed, and the per-function call counters that NISIM_FAIL's @N counts with.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim_functions.h"

namespace nisim {

inline constexpr std::size_t kVariableCount = 8;
inline constexpr std::array<const char*, kVariableCount> kVariableNames = {
    "NISIM_DEVICES",      "NISIM_RATE_MIN", "NISIM_RATE_MAX",   "NISIM_MIN_SAMPLES",
    "NISIM_VIRTUAL_TIME", "NISIM_FAIL",     "NISIM_SHORT_READ", "NISIM_TRACE",
};

// The variables' texts, in the order of kVariableNames; nullopt: not set.
using EnvironmentTexts = std::array<std::optional<std::string>, kVariableCount>;

struct DeviceSpec {
  std::string name;
  int channels = 0;
};

struct FailRule {
  Function function = Function::CreateTask;
  std::int32_t status = 0;
  std::uint64_t call = 0;  // the N-th call only; 0: every call
  std::string text;        // the entry as written, for the error text
};

struct Config {
  std::vector<DeviceSpec> devices = {{"Dev1", 8}};
  double rate_min = 1.0;
  double rate_max = 250000.0;
  std::uint64_t min_samples = 2;
  bool virtual_time = false;
  std::vector<FailRule> failures;
  std::optional<std::uint64_t> short_read;
  std::string trace_path;

  // The first variable found unusable; its value and why. Empty: all usable.
  std::string bad_variable;
  std::string bad_value;
  std::string bad_reason;

  bool valid() const { return bad_variable.empty(); }
  const DeviceSpec* device_named(const std::string& name) const;  // case-insensitive
  // The injected status for the call-th call of f, if any.
  const FailRule* failure_for(Function f, std::uint64_t call) const;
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
