// The process's environment, read through the system's own interface.
#include "environment.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#else
#include <cstdlib>
#endif

namespace standin {

#ifdef _WIN32

std::optional<std::string> read_environment(const char* name) {
  const DWORD saved_error = GetLastError();
  std::vector<char> buffer(256);
  std::optional<std::string> result;
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      if (GetLastError() != ERROR_ENVVAR_NOT_FOUND) result = std::string();
      break;
    }
    if (n < buffer.size()) {
      result = std::string(buffer.data(), n);
      break;
    }
    buffer.resize(n + 1);  // n counts the terminating NUL when the buffer is too small
  }
  SetLastError(saved_error);
  return result;
}

#else

std::optional<std::string> read_environment(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read only
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

#endif

}  // namespace standin
