// The process's environment, read through the system's own interface rather
// than a C runtime's copy: on Windows a DLL linked with its own runtime would
// not see what the program sets at run time.
#pragma once

#include <optional>
#include <string>

namespace d2ksim {

// The value of the variable `name`; nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace d2ksim
