// The simulated driver's settings, from its own environment variables:
//   D2KSIM_CARDS  card numbers that exist, `n[,n...]`; empty for none (default `0`)
//   D2KSIM_FAIL   results forced on its functions, `Function=result[@N][,...]`
//   D2KSIM_TRACE  file to which every call is appended
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/d2kdask.h"
#include "standins/common/fault_rules.h"
#include "standins/common/setting_problem.h"
#include "standins/common/settings_watch.h"
#include "standins/d2kdask/variables.h"

namespace d2ksim {

using SettingsTexts = standin::VariableTexts<kVariableCount>;

struct Settings {
  std::vector<U16> card_numbers;
  standin::FaultRules faults;
  std::string trace_path;  // empty: no trace
  // The first variable that cannot be read as described: every call is refused.
  std::optional<standin::SettingProblem> problem;
};

Settings parse_settings(const SettingsTexts& texts);

}  // namespace d2ksim
