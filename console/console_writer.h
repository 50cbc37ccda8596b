// Console output of both programs: bytes as given, a line end flushes, and
// everything is flushed before each read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "number_reader.h"

namespace console {

class ConsoleWriter {
 public:
  explicit ConsoleWriter(std::FILE* out = stdout) : out_(out) {}

  void write(std::string_view bytes);
  void write_integer(std::int64_t value);  // plain signed decimal
  void line_end();                         // "\n", then flush
  void flush();

 private:
  std::FILE* out_;
};

// Lets the program run on when whoever reads its output goes away (natively
// a closed pipe would end it by SIGPIPE): its exit status stays 0.
void keep_running_without_reader();

// Writes a prompt, flushes it and reads the answer on the prompt's line.
template <class T>
bool ask(ConsoleWriter& out, NumberReader& in, std::string_view prompt, T& target) {
  out.write(prompt);
  out.flush();
  return in.read(target);
}

}  // namespace console
