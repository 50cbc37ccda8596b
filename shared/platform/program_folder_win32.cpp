#include <windows.h>

#include <string>

#include "shared/platform/program_folder.h"

namespace kit {

LibraryFolder program_folder() {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
  if (length == 0 || length >= sizeof path / sizeof path[0]) return LibraryFolder();
  const std::wstring file(path, length);
  return file.substr(0, file.rfind(L'\\'));
}

}  // namespace kit
