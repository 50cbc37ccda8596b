// Small text helpers the commands share.
#pragma once

#include <string>
#include <vector>

#include "cli/text_sink.h"

namespace cli {

// The parts of `text` between the separators ("a, b" by ", ": "a", "b");
// an empty text is one empty part.
std::vector<std::string> split_text(const std::string& text, const std::string& separator);

// A message on standard error: "voltkit: ", the text (a driver's text may
// have several lines; its own line ends at its end are dropped), a line end.
void report(TextSink& errors, const std::string& text);

}  // namespace cli
