// Where the tool's messages and its progress line go: standard error in the
// program, a string in the tests.
#pragma once

#include <string_view>

namespace cli {

class TextSink {
 public:
  virtual ~TextSink() = default;
  // Writes `text` at once; "\n" ends a line as the platform does.
  virtual void write(std::string_view text) = 0;
};

}  // namespace cli
