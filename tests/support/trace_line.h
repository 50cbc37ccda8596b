// The stand-ins' trace lines, `Function(arg, ...) -> status key=value ...`,
// read back into their parts. Both stand-ins write this one format, and this
// is the one reader of it: the C++ tests call it directly, the Python tests
// through the trace_lines command.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct TraceCall {
  std::string function;
  std::vector<std::string> args;  // as written: "text", NULL, &, T3, 10, ...
  long long status = 0;
  std::map<std::string, std::string> outputs;  // values as written, strings quoted
};

// nullopt when the line is not a whole call in the trace format.
std::optional<TraceCall> parse_trace_line(const std::string& line);

// The output `key` of a parsed call; empty when it has none.
std::string output_of(const TraceCall& call, const std::string& key);

}  // namespace test_support
