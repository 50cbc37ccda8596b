#include <windows.h>

#include <string>

#include "shared/platform/same_file.h"
#include "shared/platform/utf16_text.h"

namespace kit {

namespace {

struct FileIdentity {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
};

// The file's identity, when the name is one of an existing file. Opened
// for no access at all, so that a file another program holds still answers.
bool identity_of(const std::wstring& name, FileIdentity& identity) {
  const HANDLE file =
      CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  CloseHandle(file);
  if (known) {
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
                information.nFileIndexLow};
  }
  return known;
}

// The absolute path, "." and ".." taken away; the name itself when it has
// none.
std::wstring full_path(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring path(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, &path[0], nullptr);
  if (length == 0 || length >= size) return name;
  path.resize(length);
  return path;
}

}  // namespace

bool same_file(const std::string& first, const std::string& second) {
  std::wstring one;
  std::wstring other;
  if (!kit::utf16_of_utf8(first, one) || !kit::utf16_of_utf8(second, other)) return first == second;
  FileIdentity a{};
  FileIdentity b{};
  if (identity_of(one, a) && identity_of(other, b)) {
    return a.volume == b.volume && a.index_high == b.index_high && a.index_low == b.index_low;
  }
  // Names differ in case only for the same file, as Windows' file systems
  // compare them.
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, full_path(one).c_str(), -1,
                        full_path(other).c_str(), -1) == CSTR_EQUAL;
}

}  // namespace kit
