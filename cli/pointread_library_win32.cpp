#include <windows.h>

#include <string>
#include <vector>

#include "cli/pointread_library.h"
#include "shared/platform/library_loader.h"

namespace cli {

namespace {

// Wide-character paths throughout: the program may lie in a folder whose
// name is outside the code page.
std::wstring program_folder() {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
  if (length == 0 || length >= sizeof path / sizeof path[0]) return std::wstring();
  const std::wstring file(path, length);
  return file.substr(0, file.rfind(L'\\'));
}

std::string system_reason(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason;
}

}  // namespace

// The standard search would take the current directory (and PATH), for the
// library and for its imports; SetDllDirectory("") does not keep it from the
// imports everywhere (wine). So the card driver Pointread imports is loaded
// first, by full path, and Pointread's import then finds it loaded.
PointreadLibrary::PointreadLibrary() {
  // From the program's folder, else the system directory.
  const std::vector<kit::LibraryFolder> folders = {program_folder(), kit::system_library_folder()};
  card_driver_ = kit::open_library(folders, KIT_CARD_DRIVER_FILE, nullptr);
  if (card_driver_ == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": its card driver " KIT_CARD_DRIVER_FILE
               " is neither beside the program nor in the system directory: " +
               system_reason(GetLastError());
    return;
  }
  library_ = kit::open_library(folders, KIT_POINTREAD_FILE, nullptr);
  if (library_ == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": " + system_reason(GetLastError());
    return;
  }
  one_point_status_ =
      reinterpret_cast<OnePointStatusFunction>(kit::find_function(library_, "AI_OnePointStatus"));
  if (one_point_status_ == nullptr) problem_ = KIT_POINTREAD_FILE " lacks AI_OnePointStatus";
}

PointreadLibrary::~PointreadLibrary() {
  if (library_ != nullptr) kit::close_library(library_);
  if (card_driver_ != nullptr) kit::close_library(card_driver_);
}

}  // namespace cli
