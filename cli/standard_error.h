// Standard error, for the tool's messages and its progress line.
#pragma once

#include "cli/text_sink.h"

namespace cli {

class StandardError : public TextSink {
 public:
  void write(std::string_view text) override;
};

}  // namespace cli
