// The process's environment (one for every module of the process, unlike a
// statically linked C run-time's copy, so a DLL sees what the program sets at
// run time). The caller's last error is left as it was.
#pragma once

#include <optional>
#include <string>

namespace standin {

// The variable's value; nullopt when it is not set (an empty value is set).
std::optional<std::string> read_environment(const char* name);

}  // namespace standin
