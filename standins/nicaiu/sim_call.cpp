/*
 * Decides the outcome of one driver call around its real work. The constructor takes the
 * configuration and call number, refusal may stop the call beforehand, and conclude settles the
 * status afterwards. An injected error therefore prevents the work, while an injected warning lets
 * it happen.
 */
#include "standins/nicaiu/sim_call.h"

#include "standins/common/text.h"
#include "standins/nicaiu/sim_tasks.h"

namespace nisim {

namespace {
Status injected(const standin::FaultRule& rule, std::uint64_t call) {
  Status s(static_cast<std::int32_t>(rule.status));
  s.explain("The status was injected by NISIM_FAIL.")
      .field("NISIM_FAIL Entry", rule.text)
      .field("Call Number", std::to_string(call));
  return s;
}
}  // namespace

// Members are initialised in declaration order, so in_flight_ is ready when it decides whether
// begin_call may run.
Call::Call(Function f)
    : function_(f),
      config_(in_flight_.open() ? begin_call(f) : CallConfig{}),
      trace_(function_name(f)) {}

std::int32_t Call::refusal(bool configuration_matters) {
  // Must come first: a closed simulation has only an empty CallConfig, which config() would
  // dereference.
  if (!in_flight_.open()) return kStatusSimulationClosed;
  const Config& c = config();
  if (configuration_matters && c.problem) {
    Status s(kErrSimConfigInvalid);
    s.field("Variable", c.problem->variable)
        .field("Value", standin::quote(c.problem->value))
        .field("Reason", c.problem->reason);
    set_last_error(describe(s, function_name(function_)));
    return s.code;
  }
  const standin::FaultRule* rule = c.failure_for(function_, config_.call);
  // Positive statuses are warnings and wait for conclude.
  if (rule == nullptr || rule->status > 0) return 0;
  set_last_error(describe(injected(*rule, config_.call), function_name(function_)));
  return static_cast<std::int32_t>(rule->status);
}

std::int32_t Call::conclude(const Status& own, bool record) {
  Status result = own;
  // The operation's own error or warning takes precedence over an injected one.
  if (result.code == 0) {
    const standin::FaultRule* rule = config().failure_for(function_, config_.call);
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
