// One test case's view of the stand-in driver: its variables, set in this
// process (it reads them again when they change), and the calls it traced.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace wavegrab_test {

// The driver functions the procedure calls, as the trace names them.
inline constexpr char kCreate[] = "DAQmxCreateTask";
inline constexpr char kChannel[] = "DAQmxCreateAIVoltageChan";
inline constexpr char kTiming[] = "DAQmxCfgSampClkTiming";
inline constexpr char kRead[] = "DAQmxReadAnalogF64";
inline constexpr char kErrorText[] = "DAQmxGetExtendedErrorInfo";
inline constexpr char kClear[] = "DAQmxClearTask";

using Variable = std::pair<const char*, const char*>;  // a null value unsets
using Variables = std::vector<Variable>;

struct TraceCall {
  std::string function;  // e.g. "DAQmxReadAnalogF64"
  std::string line;      // the whole line, task handles as written
  int status = 0;
};

class SimulatedDriver {
 public:
  // Virtual time and a fresh trace file, then `variables` on top; every other
  // variable of the stand-in unset.
  explicit SimulatedDriver(const Variables& variables = {});
  SimulatedDriver(std::initializer_list<Variable> variables)
      : SimulatedDriver(Variables(variables)) {}
  ~SimulatedDriver();
  SimulatedDriver(const SimulatedDriver&) = delete;
  SimulatedDriver& operator=(const SimulatedDriver&) = delete;

  std::vector<TraceCall> calls() const;

 private:
  std::string trace_path_;
};

// The function names of `calls`, in order.
std::vector<std::string> functions_of(const std::vector<TraceCall>& calls);

// Every task created in `calls` cleared exactly once, and no other cleared.
bool every_task_cleared_once(const std::vector<TraceCall>& calls);

// The value of output `key` (" key=value") on a trace line; empty when absent.
std::string output_of(const std::string& line, const std::string& key);

// `line` with every task handle (T1, T2, ...) written as T.
std::string without_task_numbers(const std::string& line);

}  // namespace wavegrab_test
