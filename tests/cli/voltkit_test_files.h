// Files of the tool's tests: a fresh path, and what a file holds.
#pragma once

#include <string>

namespace voltkit_test {

// A path in the temporary folder, no file at it yet.
std::string fresh_path(const std::string& stem);
// The file's bytes; empty when there is none.
std::string file_bytes(const std::string& path);
// "\n" as the platform ends a line.
std::string platform_lines(const std::string& text);

}  // namespace voltkit_test
