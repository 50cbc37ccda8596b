// The D2K-DASK stand-in's side of every call (standins/common/simulated_call.h):
// its results, the cards, which a change of any D2KSIM_ variable starts
// afresh as if the driver had just been loaded, and the lock kept for the
// whole call, so its trace lines come in the order of its calls. The cards
// live from the first call to the library's teardown (life_cycle.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "drivers/d2kdask.h"
#include "standins/common/fault_rules.h"
#include "standins/common/setting_problem.h"
#include "standins/common/simulated_call.h"
#include "standins/common/trace_line.h"
#include "standins/d2kdask/card_table.h"
#include "standins/d2kdask/error_codes.h"
#include "standins/d2kdask/functions.h"
#include "standins/d2kdask/settings.h"
#include "standins/d2kdask/variables.h"

namespace d2ksim {

struct CallSide {
  using Function = d2ksim::Function;
  using Settings = d2ksim::Settings;
  using Outcome = I16;

  static constexpr const auto& kVariableNames = d2ksim::kVariableNames;
  static constexpr std::size_t kTraceVariable = d2ksim::kTraceVariable;
  static constexpr const auto& kFunctionNames = d2ksim::kFunctionNames;
  // After teardown, untraced.
  static constexpr I16 kClosedStatus = kErrorSimulatorFault;
  static constexpr bool kHoldsLock = true;

  static Settings parse_settings(const SettingsTexts& texts) { return d2ksim::parse_settings(texts); }
  static void settings_changed(const Settings& settings);
  static I16 refused(const standin::SettingProblem&) { return kErrorSettingsInvalid; }
  static I16 injected(const standin::FaultRule& rule, std::uint64_t) {
    return static_cast<I16>(rule.status);
  }
  // A forced result replaces the work's unless the work fails.
  static bool gives_way(I16 own) { return own >= 0; }
  static bool reads_errors(Function) { return false; }
  static bool recorded(I16) { return false; }
  static I16 status_of(I16 outcome, Function, bool) { return outcome; }
  // An unusable setting: the variable, its value and why.
  static void trace_settings(standin::TraceLine& line, const Settings& settings);
};

using Call = standin::SimulatedCall<CallSide>;

// With the lock held, in a call: the cards.
CardTable& cards();

// One argument as the trace shows it: a number as received, or a pointer.
class TraceArgument {
 public:
  TraceArgument(U16 number) : number_(number) {}
  TraceArgument(const F64* pointer) : is_pointer_(true), pointer_(pointer) {}
  void append_to(standin::TraceLine& line) const {
    if (is_pointer_) {
      line.pointer(pointer_);
    } else {
      line.unsigned_integer(number_);
    }
  }

 private:
  U16 number_ = 0;
  bool is_pointer_ = false;
  const F64* pointer_ = nullptr;
};

// One driver call: `work(cards, injected)` does what the function does, with
// the result forced on this call if it lets the call go on. The simulation's
// own faults (out of memory) are its result, never an exception.
template <typename Work>
I16 simulate_call(Function function, std::initializer_list<TraceArgument> arguments,
                  const Work& work) noexcept {
  try {
    Call call(function);
    for (const TraceArgument& argument : arguments) {
      argument.append_to(call.trace());
    }
    return call.run([&] {
      const standin::FaultRule* forced = call.injected();
      return work(cards(), forced == nullptr ? std::nullopt
                                             : std::optional<I16>(static_cast<I16>(forced->status)));
    });
  } catch (...) {
    return kErrorSimulatorFault;
  }
}

}  // namespace d2ksim
