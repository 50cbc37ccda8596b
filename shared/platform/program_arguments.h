// The program's arguments as UTF-8, without the program's own name. On
// Windows they come in wide characters (wmain's), so that a file name
// outside the code page arrives whole.
#pragma once

#include <string>
#include <vector>

namespace kit {

#ifdef _WIN32
using ArgumentChar = wchar_t;
#else
using ArgumentChar = char;
#endif

std::vector<std::string> program_arguments(int argc, ArgumentChar** argv);

}  // namespace kit
