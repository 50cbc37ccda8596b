#include "simulated_driver.h"

#include <atomic>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <cstdlib>
#endif

namespace {

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

std::filesystem::path NewTracePath() {
  static std::atomic<unsigned> created{0};
  return std::filesystem::temp_directory_path() /
         ("d2ksim-" + std::to_string(ProcessId()) + "-" + std::to_string(++created) + ".trace");
}

}  // namespace

void SetProcessVariable(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
#else
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
#endif
}

SimulatedDriver::SimulatedDriver(const std::string& fail, const std::optional<std::string>& cards) {
  SetProcessVariable("D2KSIM_CARDS", cards);
  SetProcessVariable("D2KSIM_FAIL", fail);
  Restart();
}

SimulatedDriver::~SimulatedDriver() {
  SetProcessVariable("D2KSIM_CARDS", std::nullopt);
  SetProcessVariable("D2KSIM_FAIL", std::nullopt);
  SetProcessVariable("D2KSIM_TRACE", std::nullopt);
  std::error_code ignored;
  std::filesystem::remove(trace_, ignored);
}

void SimulatedDriver::Restart() {
  if (!trace_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(trace_, ignored);
  }
  trace_ = NewTracePath();
  SetProcessVariable("D2KSIM_TRACE", trace_.string());
}

std::vector<std::string> SimulatedDriver::TraceLines() const {
  std::vector<std::string> lines;
  std::ifstream file(trace_);
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

double VoltsOfCode(int code) { return code * 20.0 / 4095.0 - 10.0; }
