// The simulated driver's state behind the stand-in's one lock: the settings
// last read from the environment, how often each function has been called
// since, and the cards. A change of any D2KSIM_ variable starts the
// simulation afresh, as if the driver had just been loaded, so a test can
// reconfigure between cases. The state lives from the first call to the
// library's teardown (life_cycle.h); a call after it does nothing and
// returns kErrorSimulatorFault.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>

#include "drivers/d2kdask.h"
#include "standins/common/life_cycle.h"
#include "standins/common/module_lock.h"
#include "standins/common/trace_line.h"
#include "standins/d2kdask/card_table.h"
#include "standins/d2kdask/driver_function.h"
#include "standins/d2kdask/error_codes.h"
#include "standins/d2kdask/settings.h"

namespace d2ksim {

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

class Simulator {
 public:
  // With the lock held: the state, made at the first call.
  static Simulator& instance();
  // With the lock held, at teardown.
  static void release();

  // With the lock held: re-reads the settings and counts a call of
  // `function`. Non-zero: the call must not do its work and gives this
  // result (unusable settings, or a negative forced result). `injected` is
  // the result forced on this call, if any.
  I16 begin_call(Function function, std::optional<I16>& injected);
  CardTable& cards() { return cards_; }
  void trace(Function function, std::initializer_list<TraceArgument> arguments, I16 result) const;

 private:
  Simulator() = default;

  standin::SettingsWatch<Settings, kVariableCount, kFunctionCount> watch_;
  std::shared_ptr<const Settings> settings_;
  CardTable cards_{{}};
};

// One driver call: `work(cards, injected)` does what the function does. A
// negative injected result replaces the call; one that is zero or positive
// lets the call do its work and replaces its result, unless the work fails.
template <typename Work>
I16 simulate_call(Function function, std::initializer_list<TraceArgument> arguments,
                  const Work& work) noexcept {
  try {
    const standin::Hold hold(standin::module_lock());
    if (standin::closing()) {
      return kErrorSimulatorFault;
    }
    Simulator& simulator = Simulator::instance();
    std::optional<I16> injected;
    I16 result = simulator.begin_call(function, injected);
    if (result == kNoError) {
      const I16 done = work(simulator.cards(), injected);
      result = done < 0 || !injected ? done : *injected;
    }
    simulator.trace(function, arguments, result);
    return result;
  } catch (...) {
    return kErrorSimulatorFault;
  }
}

}  // namespace d2ksim
