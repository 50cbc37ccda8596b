#include <windows.h>

#include <vector>

#include "sim_platform.h"

namespace nisim {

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

void append_to_file(const std::string& path, std::string_view text) {
  const DWORD saved_error = GetLastError();
  // FILE_APPEND_DATA alone makes every write land at the end of the file, atomically.
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  SetLastError(saved_error);
}

}  // namespace nisim
