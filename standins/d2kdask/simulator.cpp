/*
 * Keeps the one simulator object and does the steps around a driver call. begin_call comes first:
 * it fetches the settings, counts the call and decides whether the work may run. trace comes after
 * the work and reads the settings that begin_call stored, so it must not be called before it.
 */
#include "standins/d2kdask/simulator.h"

#include "standins/common/text.h"

namespace d2ksim {

namespace {
Simulator* g_simulator = nullptr;
}  // namespace

Simulator& Simulator::instance() {
  if (g_simulator == nullptr) {
    g_simulator = new Simulator();
  }
  return *g_simulator;
}

void Simulator::release() {
  delete g_simulator;
  g_simulator = nullptr;
}

I16 Simulator::begin_call(Function function, std::optional<I16>& injected) {
  auto call = watch_.count_call(standin::read_variables(kVariableNames, kTraceVariable),
                                static_cast<std::size_t>(function), parse_settings);
  settings_ = std::move(call.config);
  if (call.settings_changed) {
    // Rebuilt only when the settings changed; otherwise the card table carries over from call to
    // call.
    cards_ = CardTable(settings_->card_numbers);
  }
  if (settings_->problem) {
    return kErrorSettingsInvalid;
  }
  if (const auto* rule =
          settings_->injected.rule_for(static_cast<std::size_t>(function), call.number)) {
    injected = static_cast<I16>(rule->status);
  }
  // Only a negative forced result stops the call here. A zero or positive one is left in
  // `injected` for simulate_call to apply after the work.
  return injected && *injected < 0 ? *injected : kNoError;
}

void Simulator::trace(Function function, std::initializer_list<TraceArgument> arguments,
                      I16 result) const {
  standin::TraceLine line(function_name(function));
  for (const TraceArgument& argument : arguments) {
    argument.append_to(line);
  }
  line.status(result);
  // Refused calls are traced too, with the variable at fault and the reason.
  if (const auto& problem = settings_->problem) {
    line.output("variable", problem->variable)
        .output("value", standin::quote(problem->value))
        .output("reason", standin::quote(problem->reason));
  }
  line.append_to(settings_->trace_path);
}

}  // namespace d2ksim

void standin::release_simulation() { d2ksim::Simulator::release(); }
