// Whether two names a program was given name one file, so that one output
// never overwrites the other.
#pragma once

#include <string>

namespace kit {

// Two names (UTF-8) of one file: when both exist, the same file (device and
// inode; on Windows volume serial and file index), whatever the names;
// else the same absolute path (case-insensitive on Windows).
bool same_file(const std::string& first, const std::string& second);

}  // namespace kit
