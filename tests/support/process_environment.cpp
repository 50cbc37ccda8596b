#include "tests/support/process_environment.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace test_support {

std::optional<std::string> get_variable(const char* name) {
#ifdef _WIN32
  char buffer[32768];
  // An empty value also returns length 0, so a stale "not found" error must be cleared first for
  // the next check to tell it from an unset variable.
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  // When the buffer is too small, n is the size needed and not a length, so the result is then
  // empty.
  return std::string(buffer, n < sizeof buffer ? n : 0);
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

void set_variable(const char* name, const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value);
#else
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
#endif
}

void set_path_variable(const char* name, const std::filesystem::path& path) {
#ifdef _WIN32
  const std::string narrow = name;
  // The name is widened character by character, which is right for ASCII names only.
  SetEnvironmentVariableW(std::wstring(narrow.begin(), narrow.end()).c_str(), path.c_str());
#else
  setenv(name, path.c_str(), 1);
#endif
}

std::string fresh_temp_path(const std::string& stem, const std::string& suffix) {
  static std::atomic<int> serial{0};
#ifdef _WIN32
  const unsigned long process = GetCurrentProcessId();
#else
  const unsigned long process = static_cast<unsigned long>(getpid());
#endif
  const std::string name =
      stem + "-" + std::to_string(process) + "-" + std::to_string(++serial) + suffix;
  const auto path = std::filesystem::temp_directory_path() / name;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return path.string();
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace test_support
