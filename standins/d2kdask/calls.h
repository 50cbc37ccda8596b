// The D2K-DASK stand-in's side of every call (standins/common/simulated_call.h):
// its results, the cards, which a change of any D2KSIM_ variable starts
// afresh as if the driver had just been loaded, and the lock kept for the
// whole call, so its trace lines come in the order of its calls. The cards
// live from the first call to the library's teardown (life_cycle.h).
#pragma once

#include <cstdint>
#include <optional>

#include "drivers/d2kdask.h"
#include "standins/common/simulated_call.h"
#include "standins/d2kdask/card_table.h"
#include "standins/d2kdask/error_codes.h"
#include "standins/d2kdask/functions.h"
#include "standins/d2kdask/settings.h"

namespace d2ksim {

struct CallSide
    : standin::CallSide<Function, kVariableNames, kTraceVariable, kFunctionNames, parse_settings> {
  using Outcome = I16;

  // After teardown, untraced.
  static constexpr I16 kClosedStatus = kErrorSimulatorFault;
  static constexpr bool kHoldsLock = true;

  static I16 refused(const standin::SettingProblem&) { return kErrorSettingsInvalid; }
  static I16 injected(const standin::FaultRule& rule, std::uint64_t) {
    return static_cast<I16>(rule.status);
  }
  // A forced result replaces the work's unless the work fails.
  static bool gives_way(I16 own) { return own >= 0; }
  static void settings_changed(const Settings& settings);
  // An unusable setting: the variable, its value and why.
  static void trace_settings(standin::TraceLine& line, const Settings& settings);
};

using Call = standin::SimulatedCall<CallSide>;

// With the lock held, in a call: the cards.
CardTable& cards();

// One driver call with these arguments: `work(cards, injected)` does what
// the function does, with the result forced on this call if it lets the call
// go on. The simulation's own faults (out of memory) are its result, never an
// exception.
template <typename Work, typename... Arguments>
I16 simulate_call(Function function, const Work& work, const Arguments&... arguments) noexcept {
  try {
    Call call(function, arguments...);
    return call.run([&] {
      const standin::FaultRule* forced = call.injected();
      return work(cards(), forced == nullptr
                               ? std::nullopt
                               : std::optional<I16>(static_cast<I16>(forced->status)));
    });
  } catch (...) {
    return kErrorSimulatorFault;
  }
}

}  // namespace d2ksim
