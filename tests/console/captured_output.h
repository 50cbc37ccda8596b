// A temporary file as the console writer's output channel, and what the
// platform's text mode makes of a text, for tests of the console output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/output_channel.h"

namespace console_test {

class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  bool ready() const { return file_ != nullptr; }
  console::OutputChannel channel() const;

  // Bytes that have reached the file so far.
  long size() const;
  // Everything that has reached the file.
  std::string contents() const;

 private:
  std::FILE* file_;
};

// `text` with each "\n" as a text-mode stream writes it: CR LF on Windows.
std::string in_text_mode(std::string_view text);

}  // namespace console_test
