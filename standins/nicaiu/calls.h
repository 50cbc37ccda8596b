// The NI-DAQmx stand-in's side of every call (standins/common/simulated_call.h):
// its statuses with their error texts, the thread's error text recorded for
// every non-zero status but a size, and DAQmxGetExtendedErrorInfo, which
// reports the other calls' errors.
#pragma once

#include <cstdint>

#include "standins/common/simulated_call.h"
#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/functions.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

struct CallSide
    : standin::CallSide<Function, kVariableNames, kTraceVariable, kFunctionNames, parse_settings> {
  using Outcome = Status;

  // What every call returns once the simulation is closed (the library is
  // being unloaded, or natively the process exits); no text, no trace.
  static constexpr std::int32_t kClosedStatus = kErrSimConfigInvalid;
  // Its reads sleep and fill without the lock: its work takes the lock itself.
  static constexpr bool kHoldsLock = false;

  static Status refused(const standin::SettingProblem& problem);
  static Status injected(const standin::FaultRule& rule, std::uint64_t call);
  // An injected warning replaces a 0 only.
  static bool gives_way(const Status& own) { return own.code == 0; }
  static bool reads_errors(Function f) { return f == Function::kGetExtendedErrorInfo; }
  // A positive status of the call's own is a size (a text getter's), no error.
  static bool recorded(const Status& own) { return own.code <= 0; }
  // Records the text of a non-zero status as the thread's error when `record`.
  static std::int32_t status_of(const Status& outcome, Function f, bool record);
};

using Call = standin::SimulatedCall<CallSide>;

}  // namespace nisim
