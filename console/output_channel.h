// Where console bytes go when a writer hands them on. On Windows a file
// handle written with WriteFile: the C run-time's text mode would convert
// console writes through its own locale (wine shows GBK garbled) and costs
// a pass of its own, so the writer makes the CR LF line ends itself; a pipe
// or a file takes each piece in one write, a console in pieces it can hold.
// Natively a file descriptor written with write(2): the writer's buffer is
// the only one, and each piece it hands on goes out in one write.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

class OutputChannel {
 public:
#ifdef _WIN32
  using Target = void*;  // a HANDLE, without all of <windows.h>
  // What a text-mode stream writes for "\n".
  static constexpr std::string_view kLineEnd = "\r\n";
#else
  using Target = int;  // a file descriptor
  static constexpr std::string_view kLineEnd = "\n";
#endif

  explicit OutputChannel(Target target) : target_(target) {}
  static OutputChannel standard_output();

  // Writes `size` bytes, or as many as the target takes: a failed write
  // (a reader that has gone away, a full disk) is no fault of the
  // program's and is ignored. A write the target takes in part goes on
  // with the rest.
  void hand_on(const char* bytes, std::size_t size) const;

 private:
  Target target_;
};

}  // namespace console
