/*
 * Builds the statuses for calls refused over bad settings or given an injected result, turns a
 * call's status into its return code, and releases the simulation's state at teardown.
 */
#include "standins/nicaiu/calls.h"

#include <string>

#include "standins/common/text.h"
#include "standins/nicaiu/tasks.h"

namespace nisim {

Status CallSide::refused(const standin::SettingProblem& problem) {
  Status s(kErrSimConfigInvalid);
  s.field("Variable", problem.variable)
      .field("Value", standin::quote(problem.value))
      .field("Reason", problem.reason);
  return s;
}

Status CallSide::injected(const standin::FaultRule& rule, std::uint64_t call) {
  Status s(static_cast<std::int32_t>(rule.status));
  s.explain("The status was injected by NISIM_FAIL.")
      .field("NISIM_FAIL Entry", rule.text)
      .field("Call Number", std::to_string(call));
  return s;
}

std::int32_t CallSide::status_of(const Status& outcome, Function f, bool record) {
  // A zero code records nothing, so a successful call leaves the thread's earlier error text in
  // place.
  if (record && outcome.code != 0) set_last_error(describe(outcome, function_name(f)));
  return outcome.code;
}

}  // namespace nisim

void standin::release_simulation() {
  nisim::release_task_table();
  nisim::Call::release();
}
