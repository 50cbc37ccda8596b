#include "simulated_driver.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace wavegrab_test {

namespace {

const char* const kVariableNames[] = {
    "NISIM_DEVICES",      "NISIM_RATE_MIN", "NISIM_RATE_MAX",   "NISIM_MIN_SAMPLES",
    "NISIM_VIRTUAL_TIME", "NISIM_FAIL",     "NISIM_SHORT_READ", "NISIM_TRACE",
};

// Null unsets. The stand-in reads the process's environment, which on
// Windows is not the C run-time's copy.
void set_variable(const char* name, const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value);
#else
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

std::string fresh_trace_path() {
  static std::atomic<int> serial{0};
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(getpid());
#endif
  const std::string name =
      "wavegrab-trace-" + std::to_string(process) + "-" + std::to_string(++serial) + ".txt";
  return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

SimulatedDriver::SimulatedDriver(const Variables& variables) : trace_path_(fresh_trace_path()) {
  for (const char* name : kVariableNames) set_variable(name, nullptr);
  std::filesystem::remove(trace_path_);
  set_variable("NISIM_VIRTUAL_TIME", "1");
  set_variable("NISIM_TRACE", trace_path_.c_str());
  for (const auto& [name, value] : variables) set_variable(name, value);
}

SimulatedDriver::~SimulatedDriver() {
  for (const char* name : kVariableNames) set_variable(name, nullptr);
  std::error_code ignored;
  std::filesystem::remove(trace_path_, ignored);
}

std::vector<TraceCall> SimulatedDriver::calls() const {
  static const std::regex kCall(R"(^(\w+)\(.*\) -> (-?\d+)( .*)?$)");
  std::vector<TraceCall> calls;
  std::ifstream trace(trace_path_);
  for (std::string line; std::getline(trace, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, kCall)) {
      calls.push_back({"(unreadable)", line, 0});
      continue;
    }
    calls.push_back({m[1], line, std::stoi(m[2])});
  }
  return calls;
}

std::vector<std::string> functions_of(const std::vector<TraceCall>& calls) {
  std::vector<std::string> names;
  for (const TraceCall& call : calls) names.push_back(call.function);
  return names;
}

bool every_task_cleared_once(const std::vector<TraceCall>& calls) {
  static const std::regex kClearedTask(R"(^DAQmxClearTask\((\w+)\))");
  std::map<std::string, int> clears;
  for (const TraceCall& call : calls) {
    if (call.function == "DAQmxCreateTask") {
      const std::string task = output_of(call.line, "task");
      if (!task.empty() && task != "0") clears.emplace(task, 0);
    }
    std::smatch m;
    if (std::regex_search(call.line, m, kClearedTask)) {
      const auto created = clears.find(m[1]);
      if (created == clears.end()) return false;
      ++created->second;
    }
  }
  for (const auto& [task, count] : clears) {
    if (count != 1) return false;
  }
  return true;
}

std::string output_of(const std::string& line, const std::string& key) {
  const std::string marker = " " + key + "=";
  const auto arrow = line.find(") -> ");
  if (arrow == std::string::npos) return {};
  const auto at = line.find(marker, arrow);
  if (at == std::string::npos) return {};
  const auto begin = at + marker.size();
  return line.substr(begin, line.find(' ', begin) - begin);
}

std::string without_task_numbers(const std::string& line) {
  static const std::regex kTask(R"(\bT\d+\b)");
  return std::regex_replace(line, kTask, "T");
}

}  // namespace wavegrab_test
