/*
 * Gives the driver tests a controlled environment, tasks that clear themselves, and readers for
 * the driver's error text and trace lines. A test's variables are saved as they are changed and
 * put back on destruction. Trace lines are taken apart from left to right, with quoted strings
 * kept whole.
 */
#include "support.h"

#include <cstring>

#include "nisim_variables.h"

namespace nicaiu_test {

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [name, value] : values) set(name, value);
}

ScopedEnv::~ScopedEnv() {
  // Backwards, because a name set twice has two entries: the older one holds the value from before
  // the first change and must be written last.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    test_support::set_variable(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  }
}

void ScopedEnv::set(const char* name, const char* value) {
  // The old value has to be read before it is overwritten; one that was not set is restored by
  // unsetting.
  saved_.emplace_back(name, test_support::get_variable(name));
  test_support::set_variable(name, value);
}

DriverTest::DriverTest() {
  for (const char* name : test_support::kNisimVariables) env_.set(name, nullptr);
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
  // The filler makes a missing terminator visible: strnlen then stops at the buffer's end and the
  // x's show up in the result.
  std::memset(text, 'x', sizeof text);
  DAQmxGetExtendedErrorInfo(text, sizeof text);
  return std::string(text, strnlen(text, sizeof text));
}

namespace {

// A quoted string starting at text[i] (which is '"'); returns the index past it.
std::size_t skip_quoted(const std::string& text, std::size_t i) {
  // A backslash takes the next character with it, so an escaped quote does not end the string; an
  // unterminated one gives npos.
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

// For F(1, "a, b") -> 0 n=2 the arguments are 1 and "a, b", quotes included, the status is 0 and
// outputs["n"] is 2. A malformed line returns early with what was read so far; parsed is set only
// at the end.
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
  // F() has no arguments, but an empty piece after a comma counts as one.
  if (any || !r.args.empty()) r.args.push_back(arg);
  if (line.compare(i, 5, ") -> ") != 0) return r;
  i += 5;
  std::size_t end = line.find(' ', i);
  // Without outputs end is npos, and substr cuts the oversized length to the rest of the line.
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

// Comparing bits tells 0.0 from -0.0 and lets a NaN match itself.
std::uint64_t bits(double value) {
  std::uint64_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

}  // namespace nicaiu_test
