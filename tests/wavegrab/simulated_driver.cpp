#include "simulated_driver.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>

#include "nisim_variables.h"
#include "process_environment.h"

namespace wavegrab_test {

SimulatedDriver::SimulatedDriver(const Variables& variables)
    : trace_path_(test_support::fresh_temp_path("wavegrab-trace")) {
  for (const char* name : test_support::kNisimVariables) test_support::set_variable(name, nullptr);
  test_support::set_variable("NISIM_VIRTUAL_TIME", "1");
  test_support::set_variable("NISIM_TRACE", trace_path_.c_str());
  for (const auto& [name, value] : variables) test_support::set_variable(name, value);
}

SimulatedDriver::~SimulatedDriver() {
  for (const char* name : test_support::kNisimVariables) test_support::set_variable(name, nullptr);
  std::error_code ignored;
  std::filesystem::remove(trace_path_, ignored);
}

std::vector<TraceCall> SimulatedDriver::calls() const {
  static const std::regex kCall(R"(^(\w+)\(.*\) -> (-?\d+)( .*)?$)");
  std::vector<TraceCall> calls;
  for (const std::string& line : test_support::file_lines(trace_path_)) {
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
