#include "support.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace nicaiu_test {

namespace {

const char* const kVariables[] = {
    "NISIM_DEVICES",      "NISIM_RATE_MIN", "NISIM_RATE_MAX",   "NISIM_MIN_SAMPLES",
    "NISIM_VIRTUAL_TIME", "NISIM_FAIL",     "NISIM_SHORT_READ", "NISIM_TRACE",
};

std::optional<std::string> get_variable(const char* name) {
#ifdef _WIN32
  char buffer[32768];
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return std::string(buffer, n < sizeof buffer ? n : 0);
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

void put_variable(const char* name, const char* value) {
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

}  // namespace

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [name, value] : values) set(name, value);
}

ScopedEnv::~ScopedEnv() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    put_variable(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  }
}

void ScopedEnv::set(const char* name, const char* value) {
  saved_.emplace_back(name, get_variable(name));
  put_variable(name, value);
}

DriverTest::DriverTest() {
  for (const char* name : kVariables) env_.set(name, nullptr);
  env_.set("NISIM_VIRTUAL_TIME", "1");
  DAQmxGetExtendedErrorInfo(nullptr, 0);
}

Task::Task() : Task("") {}

Task::Task(const char* name) { status_ = DAQmxCreateTask(name, &handle_); }

Task::~Task() {
  if (handle_ != nullptr) DAQmxClearTask(handle_);
}

int32 Task::voltage(const char* channels, double min, double max) {
  return DAQmxCreateAIVoltageChan(handle_, channels, "", DAQmx_Val_Cfg_Default, min, max,
                                  DAQmx_Val_Volts, nullptr);
}

int32 Task::timing(double rate, uInt64 samples) {
  return DAQmxCfgSampClkTiming(handle_, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, samples);
}

std::string error_text() {
  char text[2048];
  std::memset(text, 'x', sizeof text);
  DAQmxGetExtendedErrorInfo(text, sizeof text);
  return std::string(text, strnlen(text, sizeof text));
}

std::string temp_path(const std::string& stem) {
  static std::atomic<int> serial{0};
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(getpid());
#endif
  const std::string name =
      "nicaiu-" + stem + "-" + std::to_string(process) + "-" + std::to_string(++serial) + ".trace";
  const auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(path);
  return path.string();
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

// A quoted string starting at text[i] (which is '"'); returns the index past it.
std::size_t skip_quoted(const std::string& text, std::size_t i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

TraceRecord parse_trace_line(const std::string& line) {
  TraceRecord r;
  const auto open = line.find('(');
  if (open == std::string::npos) return r;
  r.function = line.substr(0, open);
  std::size_t i = open + 1;
  std::string arg;
  bool any = false;
  while (i < line.size() && line[i] != ')') {
    if (line[i] == '"') {
      const std::size_t end = skip_quoted(line, i);
      if (end == std::string::npos) return r;
      arg += line.substr(i, end - i);
      i = end;
      any = true;
    } else if (line.compare(i, 2, ", ") == 0) {
      r.args.push_back(arg);
      arg.clear();
      i += 2;
    } else {
      arg += line[i++];
      any = true;
    }
  }
  if (any || !r.args.empty()) r.args.push_back(arg);
  if (line.compare(i, 5, ") -> ") != 0) return r;
  i += 5;
  std::size_t end = line.find(' ', i);
  r.status = std::stoi(line.substr(i, end - i));
  while (end != std::string::npos) {
    i = end + 1;
    const auto equals = line.find('=', i);
    if (equals == std::string::npos) return r;
    const std::string key = line.substr(i, equals - i);
    std::size_t value_end = equals + 1;
    if (value_end < line.size() && line[value_end] == '"') {
      value_end = skip_quoted(line, value_end);
      if (value_end == std::string::npos) return r;
    } else {
      value_end = line.find(' ', value_end);
      if (value_end == std::string::npos) value_end = line.size();
    }
    r.outputs[key] = line.substr(equals + 1, value_end - equals - 1);
    end = value_end < line.size() ? value_end : std::string::npos;
    if (end != std::string::npos && line[end] != ' ') return r;
  }
  r.parsed = true;
  return r;
}

std::uint64_t bits(double value) {
  std::uint64_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

}  // namespace nicaiu_test
