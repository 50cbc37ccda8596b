/*
 * Cuts text into parts and writes a prefixed message to a sink.
 */
#include "cli/text_parts.h"

namespace cli {

std::vector<std::string> split_text(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

void report(TextSink& errors, const std::string& text) {
  // The prefix ends in a blank, so the trimming loop stops there even when the text is empty.
  std::string line = "voltkit: " + text;
  while (line.back() == '\n' || line.back() == '\r') line.pop_back();
  errors.write(line + "\n");
}

}  // namespace cli
