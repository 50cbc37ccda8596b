// Standard error, for the tool's messages and its progress line.
#pragma once

#include "voltkit/text_sink.h"

namespace voltkit {

class StandardError : public TextSink {
 public:
  void write(std::string_view text) override;
};

}  // namespace voltkit
