// The program's arguments as UTF-8, without the program's own name. On
// Windows they come from the wide-character command line, so that a file
// name outside the code page arrives whole.
#pragma once

#include <string>
#include <vector>

namespace voltkit {

std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace voltkit
