// Where console bytes go when a writer hands them on: a file, a pipe or a
// console, written whole by shared/platform/write_all.h. The writer makes
// the platform's line ends itself and its buffer is the only one.
#pragma once

#include <cstddef>
#include <string_view>

#include "shared/platform/write_all.h"

namespace console {

class OutputChannel {
 public:
  using Target = kit::WriteTarget;
#ifdef _WIN32
  // What a text-mode stream writes for "\n".
  static constexpr std::string_view kLineEnd = "\r\n";
#else
  static constexpr std::string_view kLineEnd = "\n";
#endif

  explicit OutputChannel(Target target) : target_(target) {}
  static OutputChannel standard_output() { return OutputChannel(kit::standard_output()); }

  // Writes `size` bytes, or as many as the target takes: a failed write
  // (a reader that has gone away, a full disk) is no fault of the
  // program's and is ignored.
  void hand_on(const char* bytes, std::size_t size) const { kit::write_all(target_, bytes, size); }

 private:
  Target target_;
};

}  // namespace console
