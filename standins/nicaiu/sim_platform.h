// What the stand-in needs from the operating system: the process's
// environment (one for every module of the process, unlike a statically
// linked C run-time's copy) and appending whole lines to a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nisim {

// The variable's value; nullopt when it is not set (an empty value is set).
std::optional<std::string> read_environment(const char* name);

// Appends `text` to the file at `path` in one write, creating the file when it
// is missing; several processes and threads appending at once each leave whole
// writes. Failures are ignored.
void append_to_file(const std::string& path, std::string_view text);

}  // namespace nisim
