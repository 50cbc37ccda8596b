#include "sim_call.h"

#include "sim_tasks.h"
#include "sim_text.h"

namespace nisim {

namespace {
Status injected(const FailRule& rule, std::uint64_t call) {
  Status s(rule.status);
  s.explain("The status was injected by NISIM_FAIL.")
      .field("NISIM_FAIL Entry", rule.text)
      .field("Call Number", std::to_string(call));
  return s;
}
}  // namespace

Call::Call(Function f)
    : function_(f), config_(in_flight_.open() ? begin_call(f) : CallConfig{}), trace_(f) {}

std::int32_t Call::refusal(bool configuration_matters) {
  if (!in_flight_.open()) return kStatusSimulationClosed;
  const Config& c = config();
  if (configuration_matters && !c.valid()) {
    Status s(kErrSimConfigInvalid);
    s.field("Variable", c.bad_variable)
        .field("Value", quote(c.bad_value))
        .field("Reason", c.bad_reason);
    set_last_error(describe(s, function_name(function_)));
    return s.code;
  }
  const FailRule* rule = c.failure_for(function_, config_.call);
  if (rule == nullptr || rule->status > 0) return 0;
  set_last_error(describe(injected(*rule, config_.call), function_name(function_)));
  return rule->status;
}

std::int32_t Call::conclude(const Status& own, bool record) {
  Status result = own;
  if (result.code == 0) {
    const FailRule* rule = config().failure_for(function_, config_.call);
    if (rule != nullptr && rule->status > 0) result = injected(*rule, config_.call);
  }
  if (record && result.code != 0) set_last_error(describe(result, function_name(function_)));
  return result.code;
}

}  // namespace nisim

void standin::release_simulation() {
  nisim::release_task_table();
  nisim::release_call_state();
}
