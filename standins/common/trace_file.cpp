#include "standins/common/trace_file.h"

#ifdef _WIN32
#include <windows.h>

#include "shared/platform/long_path.h"
#include "shared/platform/utf16_text.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include "shared/platform/write_all.h"
#endif

namespace standin {

#ifdef _WIN32

void append_to_file(const std::string& path, std::string_view text) {
  const DWORD saved_error = GetLastError();
  std::wstring wide;
  const kit::WidePath name =
      kit::utf16_of_utf8(path, wide) ? kit::long_path_form(wide.c_str()) : kit::WidePath();
  // FILE_APPEND_DATA without FILE_WRITE_DATA makes every write land at the
  // end of the file. Appends from several handles at once can still overwrite
  // each other under wine, so the whole file is locked for the write (the
  // lock needs read access too); the lock also orders other processes.
  HANDLE file = name == nullptr
                    ? INVALID_HANDLE_VALUE
                    : CreateFileW(name.get(), GENERIC_READ | FILE_APPEND_DATA,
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

void append_to_file(const std::string& path, std::string_view text) {
  // O_NONBLOCK: a FIFO without a reader refuses the open (ENXIO) instead of
  // holding the call until one comes. The write blocks again, so a reader
  // that is there gets whole lines.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return;
  ::fcntl(fd, F_SETFL, O_APPEND);
  kit::write_all(fd, text.data(), text.size());
  ::close(fd);
}

#endif

}  // namespace standin
