// What the in-process tests share: the process's environment, which the
// stand-in drivers read (on Windows that is not the C run-time's copy), and
// temporary files for their traces.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

std::optional<std::string> get_variable(const char* name);
// A null value unsets the variable.
void set_variable(const char* name, const char* value);
// Sets the variable to `path`, on Windows through the wide interface, so that
// a name the ANSI code page cannot hold arrives whole.
void set_path_variable(const char* name, const std::filesystem::path& path);

// A path in the temporary folder that no other process or call gets, with no
// file at it yet: a trace's, or with another suffix ("" for a folder).
std::string fresh_temp_path(const std::string& stem, const std::string& suffix = ".trace");

// The lines of a text file, without their line ends.
std::vector<std::string> file_lines(const std::string& path);

}  // namespace test_support
