// The process's environment (one for every module of the process, unlike a
// statically linked C run-time's copy, so a DLL sees what the program sets at
// run time). The caller's last error is left as it was.
#pragma once

#include <optional>
#include <string>

namespace standin {

// The variable's value; nullopt when it is not set (an empty value is set).
// On Windows in the ANSI code page, as the stand-ins' texts are.
std::optional<std::string> read_environment(const char* name);

// The same for a variable that names a file. On Windows it is read through
// the wide interface and handed over as UTF-8, which append_to_file takes:
// a folder name that the ANSI code page cannot hold stays whole.
std::optional<std::string> read_environment_path(const char* name);

}  // namespace standin
