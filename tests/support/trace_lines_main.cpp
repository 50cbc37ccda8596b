// trace_lines: the trace reader for the Python tests. Reads trace lines on
// standard input and writes each one back parsed, its fields separated by
// tabs (a trace line never holds a tab: the stand-ins escape it):
//   function, status, argument count, the arguments, then key and value of each output
// and an empty line for a line that is not a call.
#include <iostream>
#include <string>

#include "tests/support/trace_line.h"

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    // A tab in a line would run into the fields; the stand-ins never write one.
    const auto call =
        line.find('\t') == std::string::npos ? test_support::parse_trace_line(line) : std::nullopt;
    if (call) {
      std::cout << call->function << '\t' << call->status << '\t' << call->args.size();
      for (const std::string& arg : call->args) std::cout << '\t' << arg;
      for (const auto& [key, value] : call->outputs) std::cout << '\t' << key << '\t' << value;
    }
    std::cout << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
