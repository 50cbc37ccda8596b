// Console output of both programs: bytes as given, each "\n" as the
// platform's line end (CR LF on Windows, as a text-mode stream writes it), a
// line end flushes, and everything is flushed before each read. The bytes
// wait in the writer's own buffer until a flush, or until it is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number_reader.h"
#include "console/output_channel.h"

namespace console {

class ConsoleWriter {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  explicit ConsoleWriter(OutputChannel out = OutputChannel::standard_output()) : out_(out) {}
  ~ConsoleWriter() { flush(); }
  ConsoleWriter(const ConsoleWriter&) = delete;
  ConsoleWriter& operator=(const ConsoleWriter&) = delete;

  void write(std::string_view bytes);
  void write_integer(std::int64_t value);  // plain signed decimal
  void line_end();                         // "\n", then flush
  void flush();

  // For output made in place: room for `size` bytes (at most kBufferSize)
  // at the buffer's end, handing the buffer on first when it has less.
  // `commit` then takes the bytes made there, as they are.
  char* room_for(std::size_t size);
  void commit(std::size_t size) { used_ += size; }

 private:
  // Copies bytes into the buffer as they are, handing it on whenever full.
  void append(std::string_view bytes);

  OutputChannel out_;
  std::size_t used_ = 0;
  char buffer_[kBufferSize];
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
