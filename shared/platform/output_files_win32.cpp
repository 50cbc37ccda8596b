#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "shared/platform/output_files.h"
#include "shared/platform/utf16_text.h"

namespace kit {

namespace {

// The C run-time's number for the system's reasons an output meets, so
// that they read as the run-time's own do.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

bool failed_with_last_error() {
  errno = errno_of(GetLastError());
  return false;
}

// Through the wide-character form, so that names outside the code page
// (a folder in another script) work as they are.
bool wide_name(const std::string& path, std::wstring& wide) {
  if (utf16_of_utf8(path, wide)) return true;
  errno = EINVAL;
  return false;
}

// Whether the file could be replaced now: a program that holds it open
// without sharing its deletion (a spreadsheet showing it) keeps it.
bool replaceable(const std::wstring& name) {
  const HANDLE file =
      CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

NameKind kind_of(const std::string& path) {
  std::wstring wide;
  if (!wide_name(path, wide)) return NameKind::kNothing;
  const HANDLE file =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return NameKind::kNothing;
  NameKind kind = NameKind::kDevice;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(file) == FILE_TYPE_DISK) {
    kind = NameKind::kFile;
    if (GetFileInformationByHandle(file, &information) != 0) {
      if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = NameKind::kFolder;
      } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        kind = NameKind::kReadOnlyFile;
      }
    }
  }
  CloseHandle(file);
  return kind == NameKind::kFile && !replaceable(wide) ? NameKind::kReadOnlyFile : kind;
}

std::string file_name_of(const std::string& path) { return path; }

std::FILE* open_for_writing(const std::string& path) {
  std::wstring wide;
  return wide_name(path, wide) ? _wfopen(wide.c_str(), L"wb") : nullptr;
}

// The new file gets the folder's permissions, as any new file there.
std::FILE* create_new(const std::string& name, const std::string& /*replaced*/) {
  std::wstring wide;
  if (!wide_name(name, wide)) return nullptr;
  // Shared for deleting, so that it can take its name while open.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failed_with_last_error();
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileW(wide.c_str());
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    _close(fd);
    DeleteFileW(wide.c_str());
    errno = error;
  }
  return file;
}

unsigned long this_process() { return GetCurrentProcessId(); }

bool replace_file(const std::string& from, const std::string& to) {
  std::wstring wide_from;
  std::wstring wide_to;
  if (!wide_name(from, wide_from) || !wide_name(to, wide_to)) return false;
  return MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0 ||
         failed_with_last_error();
}

bool move_to_free_name(const std::string& from, const std::string& to) {
  std::wstring wide_from;
  std::wstring wide_to;
  if (!wide_name(from, wide_from) || !wide_name(to, wide_to)) return false;
  return MoveFileExW(wide_from.c_str(), wide_to.c_str(), 0) != 0 || failed_with_last_error();
}

bool delete_file(const std::string& path) {
  std::wstring wide;
  return wide_name(path, wide) && (DeleteFileW(wide.c_str()) != 0 || failed_with_last_error());
}

bool truncate_file(std::FILE* file, std::uint64_t size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LARGE_INTEGER offset;
  offset.QuadPart = static_cast<LONGLONG>(size);
  return (SetFilePointerEx(handle, offset, nullptr, FILE_BEGIN) != 0 &&
          SetEndOfFile(handle) != 0) ||
         failed_with_last_error();
}

// By the file's index alone: wine tells no volume of a file renamed while
// open, and the name is in the folder the file was made in.
bool still_named(std::FILE* file, const std::string& name) {
  std::wstring wide;
  if (!wide_name(name, wide)) return false;
  const HANDLE named =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION by_name;
  BY_HANDLE_FILE_INFORMATION open_file;
  const bool same = GetFileInformationByHandle(named, &by_name) != 0 &&
                    GetFileInformationByHandle(
                        reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &open_file) != 0 &&
                    by_name.nFileIndexHigh == open_file.nFileIndexHigh &&
                    by_name.nFileIndexLow == open_file.nFileIndexLow;
  CloseHandle(named);
  return same;
}

// The C run-time says no reason for a short write (EINVAL), which is how
// a write to the limit ends: a byte more at the file's end has the system
// say it. ERROR_GEN_FAILURE is what wine makes of the host's EFBIG. The
// byte, if written, goes with the cut back to the last whole record.
bool write_met_size_limit(std::FILE* file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  DWORD written = 0;
  if (handle == INVALID_HANDLE_VALUE || WriteFile(handle, "", 1, &written, nullptr)) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_TOO_LARGE || error == ERROR_GEN_FAILURE;
}

std::FILE* binary_standard_output() {
  _setmode(_fileno(stdout), _O_BINARY);
  return stdout;
}

}  // namespace kit
