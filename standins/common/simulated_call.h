// One call of a stand-in's exported function, the same in every stand-in:
// refused, untraced, once the simulation is closed (life_cycle.h); its
// settings read again and the call counted (settings_watch.h); refused for an
// unusable setting or an injected error (fault_rules.h); otherwise the work
// of the function, whose outcome an injected non-error result replaces; then
// one trace line (trace_line.h).
//
// What differs between the stand-ins, their `Side` gives (CallSide below
// gives the names and the hooks a side may leave alone):
//   Function, Settings (with `faults`, `problem` and `trace_path`),
//     kVariableNames, kTraceVariable, kFunctionNames, parse_settings(texts);
//   Outcome: how its work ends;
//   kClosedStatus, returned after teardown;
//   kHoldsLock: the call keeps the lock to its end, so its trace lines come
//     in the order of the calls (otherwise its work takes the lock itself);
//   refused(problem), injected(rule, call number): the outcomes of a refusal;
//   gives_way(outcome): an injected non-error result replaces this outcome;
//   settings_changed(settings), with the lock held, when they changed;
//   reads_errors(function): a function that reports the other calls' errors
//     (its own outcome, and the settings, leave them as they are);
//   recorded(outcome): the outcome is the thread's error, if it is one;
//   status_of(outcome, function, record): the status the function returns;
//   trace_settings(line, settings): what the trace adds after the status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "standins/common/fault_rules.h"
#include "standins/common/life_cycle.h"
#include "standins/common/module_lock.h"
#include "standins/common/settings_watch.h"
#include "standins/common/trace_line.h"

namespace standin {

// The names a stand-in's calls read and trace, and the hooks a side leaves
// alone unless it has more to do: nothing when the settings change, no
// function that reports errors, no error text, the outcome as the status,
// nothing traced after the status.
template <class FunctionEnum, const auto& kVariables, std::size_t kTrace, const auto& kFunctions,
          auto kParse>
struct CallSide {
  using Function = FunctionEnum;
  using Settings = std::remove_cv_t<
      std::invoke_result_t<decltype(kParse), const VariableTexts<kVariables.size()>&>>;
  static constexpr const auto& kVariableNames = kVariables;
  static constexpr std::size_t kTraceVariable = kTrace;
  static constexpr const auto& kFunctionNames = kFunctions;
  static constexpr auto parse_settings = kParse;

  static void settings_changed(const Settings&) {}
  static bool reads_errors(Function) { return false; }
  template <class Outcome>
  static bool recorded(const Outcome&) {
    return false;
  }
  template <class Outcome>
  static Outcome status_of(const Outcome& outcome, Function, bool) {
    return outcome;
  }
  static void trace_settings(TraceLine&, const Settings&) {}
};

template <class Side>
class SimulatedCall {
 public:
  using Function = typename Side::Function;
  using Settings = typename Side::Settings;
  using Outcome = typename Side::Outcome;
  using Status = std::remove_const_t<decltype(Side::kClosedStatus)>;

  // The call of `function` with these arguments (TraceLine::arguments).
  template <class... Arguments>
  explicit SimulatedCall(Function function, const Arguments&... arguments)
      : function_(function), trace_(Side::kFunctionNames[index()]) {
    trace_.arguments(arguments...);
    if (!in_flight_.open()) return;
    auto texts = read_variables(Side::kVariableNames, Side::kTraceVariable);
    lock_.lock();
    if (watch_ == nullptr) watch_ = new Watch();
    auto counted = watch_->count_call(std::move(texts), index(), Side::parse_settings);
    if (counted.settings_changed) Side::settings_changed(*counted.settings);
    settings_ = std::move(counted.settings);
    number_ = counted.number;
    if (!Side::kHoldsLock) lock_.unlock();
  }
  SimulatedCall(const SimulatedCall&) = delete;
  SimulatedCall& operator=(const SimulatedCall&) = delete;

  const Settings& settings() const { return *settings_; }
  // In run()'s work: the non-error result injected on this call; null for none.
  const FaultRule* injected() const { return injected_; }

  // The whole call: refusal, `work()` (giving an Outcome) when there is
  // none, the status traced, then `outputs(line)` and the line written.
  template <class Work, class Outputs>
  Status run(const Work& work, const Outputs& outputs) {
    Status status = refusal();
    if (status == 0) status = conclude(work());
    if (!in_flight_.open()) return status;
    trace_.status(status);
    Side::trace_settings(trace_, *settings_);
    outputs(trace_);
    trace_.append_to(settings_->trace_path);
    return status;
  }
  template <class Work>
  Status run(const Work& work) {
    return run(work, [](TraceLine&) {});
  }

  // At teardown, with the lock held and no call in flight.
  static void release() {
    delete watch_;
    watch_ = nullptr;
  }

 private:
  // Non-zero when the call must not do its work: the simulation is closed, a
  // setting is unusable or an error is injected. 0: go on.
  Status refusal() {
    if (!in_flight_.open()) return Side::kClosedStatus;
    if (settings_->problem && !Side::reads_errors(function_)) {
      return Side::status_of(Side::refused(*settings_->problem), function_, true);
    }
    const FaultRule* rule = settings_->faults.rule_for(index(), number_);
    if (rule != nullptr && rule->status < 0) {
      return Side::status_of(Side::injected(*rule, number_), function_, true);
    }
    injected_ = rule;
    return 0;
  }

  // The status of the call's own outcome, or of the injected result that replaces it.
  Status conclude(Outcome own) {
    const bool record = !Side::reads_errors(function_) && Side::recorded(own);
    if (injected_ != nullptr && Side::gives_way(own)) own = Side::injected(*injected_, number_);
    return Side::status_of(own, function_, record);
  }

  using Watch = SettingsWatch<Settings, Side::kVariableNames.size(), Side::kFunctionNames.size()>;

  std::size_t index() const { return static_cast<std::size_t>(function_); }

  // From the first call to teardown, under the lock.
  inline static Watch* watch_ = nullptr;

  CallInFlight in_flight_;  // first: the rest needs the simulation open; last to go
  HoldAndWait lock_{module_lock(), std::defer_lock};
  Function function_;
  std::shared_ptr<const Settings> settings_;
  std::uint64_t number_ = 0;  // among the calls of its function since the settings changed
  const FaultRule* injected_ = nullptr;
  TraceLine trace_;
};

}  // namespace standin
