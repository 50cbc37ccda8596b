// The operating system's side: Win32 on Windows, POSIX elsewhere.
#include "sim_platform.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace nisim {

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

void append_to_file(const std::string& path, std::string_view text) {
  const DWORD saved_error = GetLastError();
  // FILE_APPEND_DATA without FILE_WRITE_DATA makes every write land at the
  // end of the file. Appends from several handles at once can still overwrite
  // each other under wine, so the whole file is locked for the write (the
  // lock needs read access too); the lock also orders other processes.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    OVERLAPPED whole{};
    const bool locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (locked) UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(file);
  }
  SetLastError(saved_error);
}

#else

std::optional<std::string> read_environment(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read only
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void append_to_file(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

#endif

}  // namespace nisim
