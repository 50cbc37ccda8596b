// The simulated driver's state behind the stand-in's one lock: the settings
// last read from the environment, how often each function has been called
// since, and the cards. A change of any D2KSIM_ variable starts the
// simulation afresh, as if the driver had just been loaded, so a test can
// reconfigure between cases. The state lives from the first call to the
// library's teardown (life_cycle.h); a call after it does nothing and
// returns kErrorSimulatorFault.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "card_table.h"
#include "d2kdask.h"
#include "driver_function.h"
#include "error_codes.h"
#include "life_cycle.h"
#include "module_lock.h"
#include "settings.h"
#include "trace_file.h"

namespace d2ksim {

class Simulator {
 public:
  // With the lock held: the state, made at the first call.
  static Simulator& Instance();
  // With the lock held, at teardown.
  static void Release();

  // With the lock held: re-reads the settings, counts a call of `function`
  // and gives the result forced on this call, if any.
  std::optional<I16> BeginCall(DriverFunction function);
  CardTable& Cards() { return cards_; }
  void Trace(DriverFunction function, std::initializer_list<TraceArgument> arguments,
             I16 result) const;

 private:
  Simulator();

  SettingsText settingsText_;
  Settings settings_;
  std::array<std::uint64_t, kDriverFunctionCount> calls_{};
  CardTable cards_;
};

// One driver call: `work(cards, injected)` does what the function does. A
// negative injected result replaces the call; one that is zero or positive
// lets the call do its work and replaces its result, unless the work fails.
template <typename Work>
I16 SimulateCall(DriverFunction function, std::initializer_list<TraceArgument> arguments,
                 const Work& work) noexcept {
  try {
    const standin::Hold hold(standin::module_lock());
    if (standin::closing()) {
      return kErrorSimulatorFault;
    }
    Simulator& simulator = Simulator::Instance();
    const std::optional<I16> injected = simulator.BeginCall(function);
    I16 result = injected.value_or(kNoError);
    if (result >= 0) {
      const I16 done = work(simulator.Cards(), injected);
      result = done < 0 || !injected ? done : *injected;
    }
    simulator.Trace(function, arguments, result);
    return result;
  } catch (...) {
    return kErrorSimulatorFault;
  }
}

}  // namespace d2ksim
