// Standard error, for the tool's messages and its progress line.
#pragma once

#include "voltkit/text_sink.h"

namespace voltkit {

class StandardError : public TextSink {
 public:
  void write(std::string_view text) override;
  // True when standard error is a terminal (a console on Windows), where a
  // line redrawn in place makes sense; false for a pipe or a file.
  static bool is_terminal();
};

}  // namespace voltkit
