// One test case's view of the stand-in driver: its variables, set in this
// process (it reads them again when they change), and the calls it traced.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shared/pinned.h"
#include "tests/support/trace_line.h"

namespace wavegrab_test {

// The driver functions the procedure calls, as the trace names them; a
// namespace of their own so that a table of calls can name them unqualified.
namespace procedure_calls {
inline constexpr char kCreate[] = "DAQmxCreateTask";
inline constexpr char kChannel[] = "DAQmxCreateAIVoltageChan";
inline constexpr char kTiming[] = "DAQmxCfgSampClkTiming";
inline constexpr char kRead[] = "DAQmxReadAnalogF64";
inline constexpr char kErrorText[] = "DAQmxGetExtendedErrorInfo";
inline constexpr char kClear[] = "DAQmxClearTask";
}  // namespace procedure_calls

// What the configurable acquisitions call besides.
namespace run_calls {
inline constexpr char kStart[] = "DAQmxStartTask";
inline constexpr char kStop[] = "DAQmxStopTask";
}  // namespace run_calls

using Variable = std::pair<const char*, const char*>;  // a null value unsets
using Variables = std::vector<Variable>;

using test_support::TraceCall;

class SimulatedAcquisitionDriver : kit::Pinned {
 public:
  // Virtual time and a fresh trace file, then `variables` on top; every other
  // variable of the stand-in unset.
  explicit SimulatedAcquisitionDriver(const Variables& variables = {});
  SimulatedAcquisitionDriver(std::initializer_list<Variable> variables)
      : SimulatedAcquisitionDriver(Variables(variables)) {}
  ~SimulatedAcquisitionDriver();

  // The traced lines as written, and as read (a line that is no call fails
  // the test and reads as the function "(unreadable)").
  std::vector<std::string> lines() const;
  std::vector<TraceCall> calls() const;

 private:
  std::string trace_path_;
};

// The function names of `calls`, in order.
std::vector<std::string> functions_of(const std::vector<TraceCall>& calls);

// Every task created in `calls` cleared exactly once, and no other cleared:
// the procedure's rule.
bool every_task_cleared_once(const std::vector<TraceCall>& calls);
// Every task created in `calls` cleared, a clear that failed tried once more
// and no more, and no other cleared: the configurable forms' rule.
bool every_task_cleared_retrying_once(const std::vector<TraceCall>& calls);

// `line` with every task handle (T1, T2, ...) written as T.
std::string without_task_numbers(const std::string& line);

}  // namespace wavegrab_test
