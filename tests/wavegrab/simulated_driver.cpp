#include "tests/wavegrab/simulated_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "tests/support/nisim_variables.h"
#include "tests/support/process_environment.h"

namespace wavegrab_test {

SimulatedAcquisitionDriver::SimulatedAcquisitionDriver(const Variables& variables)
    : trace_path_(test_support::fresh_temp_path("wavegrab-trace")) {
  // Clearing comes first so that no earlier setting leaks in; the caller's variables come last and
  // can override the two defaults.
  for (const char* name : test_support::kNisimVariables) test_support::set_variable(name, nullptr);
  test_support::set_variable("NISIM_VIRTUAL_TIME", "1");
  test_support::set_variable("NISIM_TRACE", trace_path_.c_str());
  for (const auto& [name, value] : variables) test_support::set_variable(name, value);
}

SimulatedAcquisitionDriver::~SimulatedAcquisitionDriver() {
  for (const char* name : test_support::kNisimVariables) test_support::set_variable(name, nullptr);
  // With an error code, remove() reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove(trace_path_, ignored);
}

std::vector<std::string> SimulatedAcquisitionDriver::lines() const {
  return test_support::file_lines(trace_path_);
}

std::vector<TraceCall> SimulatedAcquisitionDriver::calls() const {
  std::vector<TraceCall> calls;
  for (const std::string& line : lines()) {
    auto call = test_support::parse_trace_line(line);
    if (!call) ADD_FAILURE() << "not a driver call: " << line;
    // An unreadable line keeps its place in the sequence, so the calls after it do not shift.
    calls.push_back(call ? *call : TraceCall{"(unreadable)", {line}, 0, {}});
  }
  return calls;
}

std::vector<std::string> functions_of(const std::vector<TraceCall>& calls) {
  std::vector<std::string> names;
  for (const TraceCall& call : calls) names.push_back(call.function);
  return names;
}

namespace {

// Each task's clear statuses, in order; false when a task that was never
// created is cleared.
bool clears_of_each_task(const std::vector<TraceCall>& calls,
                         std::map<std::string, std::vector<long long>>& clears) {
  for (const TraceCall& call : calls) {
    if (call.function == procedure_calls::kCreate) {
      const std::string task = test_support::output_of(call, "task");
      if (!task.empty() && task != "0") clears.emplace(task, std::vector<long long>{});
    }
    if (call.function == procedure_calls::kClear && !call.args.empty()) {
      const auto created = clears.find(call.args[0]);
      if (created == clears.end()) return false;
      created->second.push_back(call.status);
    }
  }
  return true;
}

}  // namespace

bool every_task_cleared_once(const std::vector<TraceCall>& calls) {
  std::map<std::string, std::vector<long long>> clears;
  if (!clears_of_each_task(calls, clears)) return false;
  for (const auto& [task, statuses] : clears) {
    if (statuses.size() != 1) return false;
  }
  return true;
}

bool every_task_cleared_retrying_once(const std::vector<TraceCall>& calls) {
  std::map<std::string, std::vector<long long>> clears;
  if (!clears_of_each_task(calls, clears)) return false;
  for (const auto& [task, statuses] : clears) {
    const std::size_t due = !statuses.empty() && statuses.front() < 0 ? 2 : 1;
    if (statuses.size() != due) return false;
  }
  return true;
}

std::string without_task_numbers(const std::string& line) {
  // The word boundaries limit this to whole task numbers: "DAQmxClearTask(T12)" becomes
  // "DAQmxClearTask(T)".
  static const std::regex kTask(R"(\bT\d+\b)");
  return std::regex_replace(line, kTask, "T");
}

}  // namespace wavegrab_test
