#include "shared/platform/program_arguments.h"
#include "shared/platform/utf16_text.h"

namespace kit {

// The C run-time's narrow argv holds the arguments in the code page, where
// a name outside it has lost its characters already; its wide one is split
// by the run-time itself (msvcrt's __wgetmainargs), so no SHELL32, which
// would bring USER32 and GDI32 along.
std::vector<std::string> program_arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string arg;
    kit::utf8_of_utf16(argv[i], arg);
    args.push_back(arg);
  }
  return args;
}

}  // namespace kit
