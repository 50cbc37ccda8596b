// The tool's command line: the command, its options, and its exit status.
#pragma once

#include <string>
#include <vector>

#include "cli/text_sink.h"

namespace cli {

// `args` without the program's name. Help and results go to standard
// output, messages to `errors`.
int run_command_line(const std::vector<std::string>& args, TextSink& errors);

}  // namespace cli
