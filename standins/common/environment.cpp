// The process's environment, read through the system's own interface.
#include "standins/common/environment.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

#include "shared/platform/utf16_text.h"
#else
#include <cstdlib>
#endif

namespace standin {

#ifdef _WIN32

namespace {

// The variable through GetEnvironmentVariableA or ...W, in a buffer grown
// until the value fits.
template <class Char, class Get>
std::optional<std::basic_string<Char>> read_variable(const Char* name, Get get) {
  const DWORD saved_error = GetLastError();
  std::vector<Char> buffer(256);
  std::optional<std::basic_string<Char>> result;
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = get(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      if (GetLastError() != ERROR_ENVVAR_NOT_FOUND) result = std::basic_string<Char>();
      break;
    }
    if (n < buffer.size()) {
      result = std::basic_string<Char>(buffer.data(), n);
      break;
    }
    buffer.resize(n + 1);  // n counts the terminating NUL when the buffer is too small
  }
  SetLastError(saved_error);
  return result;
}

}  // namespace

std::optional<std::string> read_environment(const char* name) {
  return read_variable(name, GetEnvironmentVariableA);
}

std::optional<std::string> read_environment_path(const char* name) {
  std::wstring wide_name;
  kit::utf16_of_utf8(name, wide_name);
  const std::optional<std::wstring> value =
      read_variable(wide_name.c_str(), GetEnvironmentVariableW);
  if (!value) return std::nullopt;
  // A value that is no text (a surrogate without its pair) names no file: as empty.
  std::string utf8;
  kit::utf8_of_utf16(*value, utf8);
  return utf8;
}

#else

std::optional<std::string> read_environment(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read only
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Natively a file name is its bytes.
std::optional<std::string> read_environment_path(const char* name) {
  return read_environment(name);
}

#endif

}  // namespace standin
