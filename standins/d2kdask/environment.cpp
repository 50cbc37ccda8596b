/*
 * Reads one environment variable and tells an unset one, which gives no value, from an empty one,
 * which gives an empty string.
 */
#include "environment.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#else
#include <cstdlib>
#endif

namespace d2ksim {

#ifdef _WIN32

std::optional<std::string> EnvironmentVariable(const char* name) {
  std::vector<char> buffer(64);
  for (;;) {
    // A length of 0 also means an empty value, so an old ERROR_ENVVAR_NOT_FOUND left standing
    // could make that look unset.
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        return std::nullopt;
      }
      return std::string();
    }
    // On success the length leaves out the terminator: 63 characters fit the first buffer, while
    // 64 report 65 and go round again.
    if (length < buffer.size()) {
      return std::string(buffer.data(), length);
    }
    // Too small: `length` is the size needed, its terminating zero included.
    buffer.resize(length);
  }
}

#else

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* const value = std::getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string(value);
}

#endif

}  // namespace d2ksim
