// One call of a driver function, from the configuration to the trace: reads
// the configuration and counts the call, refuses it for an unusable
// configuration or an injected error, applies an injected warning, records
// the thread's error text and writes the trace line.
#pragma once

#include <cstdint>

#include "standins/common/life_cycle.h"
#include "standins/common/trace_line.h"
#include "standins/nicaiu/sim_config.h"
#include "standins/nicaiu/sim_errors.h"
#include "standins/nicaiu/sim_functions.h"

namespace nisim {

// What every call returns once the simulation is closed (the library is
// being unloaded, or natively the process exits); no text, no trace.
inline constexpr std::int32_t kStatusSimulationClosed = kErrSimConfigInvalid;

class Call {
 public:
  explicit Call(Function f);

  const Config& config() const { return *config_.config; }
  standin::TraceLine& trace() { return trace_; }

  // Non-zero when the call must not do its work: a closed simulation, an unusable configuration
  // (unless the function is exempt) or an injected error, whose text is now
  // the thread's error. 0: go on.
  std::int32_t refusal(bool configuration_matters = true);

  // The call's own outcome; an injected warning replaces a 0. Records the
  // text of a non-zero status as the thread's error when `record`.
  std::int32_t conclude(const Status& own, bool record = true);

  // Ends the trace line with the status; outputs follow through trace().
  void traced_status(std::int32_t status) { trace_.status(status); }
  void write_trace() const {
    if (in_flight_.open()) trace_.append_to(config_.config->trace_path);
  }

 private:
  standin::CallInFlight in_flight_;  // first: the rest needs the simulation open
  Function function_;
  CallConfig config_;
  standin::TraceLine trace_;
};

}  // namespace nisim
