/*
 * Formats a call as one line of text and appends it to a file.
 */
#include "trace_file.h"

#include <cstdio>

namespace d2ksim {

void TraceArgument::AppendTo(std::string& line) const {
  if (!isPointer_) {
    line += std::to_string(number_);
  } else {
    // The address itself is left out, so the line does not vary with where the caller's buffer
    // lies.
    line += isNull_ ? "NULL" : "&";
  }
}

std::string TraceLine(std::string_view function, std::initializer_list<TraceArgument> arguments,
                      I16 result) {
  std::string line(function);
  line += '(';
  const char* separator = "";
  for (const TraceArgument& argument : arguments) {
    line += separator;
    argument.AppendTo(line);
    separator = ", ";
  }
  line += ") -> ";
  line += std::to_string(result);
  line += '\n';
  return line;
}

void AppendTraceLine(const std::string& path, const std::string& line) {
  // Append mode keeps earlier lines, and binary mode keeps the line end a single byte on Windows
  // too.
  std::FILE* const file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    return;
  }
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

}  // namespace d2ksim
