// The tool's command line: the command, its options, and its exit status.
#pragma once

#include <string>
#include <vector>

#include "voltkit/text_sink.h"

namespace voltkit {

// `args` without the program's name. Help and results go to standard
// output, messages to `errors`.
int run_command_line(const std::vector<std::string>& args, TextSink& errors);

}  // namespace voltkit
