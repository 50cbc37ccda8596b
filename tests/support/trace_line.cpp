#include "tests/support/trace_line.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace test_support {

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

bool is_identifier(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// The arguments between the parentheses, from `i` (past the '('); sets `i`
// to the closing ')'. False when a quoted argument does not end.
bool read_args(const std::string& line, std::size_t& i, std::vector<std::string>& args) {
  std::string arg;
  bool any = false;
  while (i < line.size() && line[i] != ')') {
    if (line[i] == '"') {
      const std::size_t end = skip_quoted(line, i);
      if (end == std::string::npos) return false;
      arg += line.substr(i, end - i);
      i = end;
      any = true;
    } else if (line.compare(i, 2, ", ") == 0) {
      args.push_back(arg);
      arg.clear();
      i += 2;
    } else {
      arg += line[i++];
      any = true;
    }
  }
  if (any || !args.empty()) args.push_back(arg);
  return i < line.size();
}

// The status as a whole decimal number; false when it is anything else.
bool read_status(const std::string& text, long long& status) {
  if (text.empty() || text == "-") return false;
  char* end = nullptr;
  status = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0' && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
}

// The ` key=value` outputs from `i` to the end of the line.
bool read_outputs(const std::string& line, std::size_t i,
                  std::map<std::string, std::string>& outputs) {
  while (i < line.size()) {
    if (line[i] != ' ') return false;
    const auto equals = line.find('=', ++i);
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(i, equals - i);
    if (!is_identifier(key)) return false;
    std::size_t end = equals + 1;
    if (end < line.size() && line[end] == '"') {
      end = skip_quoted(line, end);
      if (end == std::string::npos) return false;
    } else {
      end = line.find(' ', end);
      if (end == std::string::npos) end = line.size();
    }
    outputs[key] = line.substr(equals + 1, end - equals - 1);
    i = end;
  }
  return true;
}

}  // namespace

std::optional<TraceCall> parse_trace_line(const std::string& line) {
  TraceCall call;
  const auto open = line.find('(');
  if (open == std::string::npos) return std::nullopt;
  call.function = line.substr(0, open);
  if (!is_identifier(call.function)) return std::nullopt;
  std::size_t i = open + 1;
  if (!read_args(line, i, call.args)) return std::nullopt;
  if (line.compare(i, 5, ") -> ") != 0) return std::nullopt;
  i += 5;
  const std::size_t status_end = std::min(line.find(' ', i), line.size());
  if (!read_status(line.substr(i, status_end - i), call.status)) return std::nullopt;
  if (!read_outputs(line, status_end, call.outputs)) return std::nullopt;
  return call;
}

std::string output_of(const TraceCall& call, const std::string& key) {
  const auto found = call.outputs.find(key);
  return found == call.outputs.end() ? std::string() : found->second;
}

}  // namespace test_support
