#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "voltkit/program_arguments.h"
#include "voltkit/wide_text.h"

namespace voltkit {

// The C run-time's argv holds the arguments in the code page, where a name
// outside it has lost its characters already.
std::vector<std::string> program_arguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    std::string arg;
    to_utf8(wide[i], arg);
    args.push_back(arg);
  }
  LocalFree(wide);
  return args;
}

}  // namespace voltkit
