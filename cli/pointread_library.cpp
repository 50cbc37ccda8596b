#include "cli/pointread_library.h"

#include <vector>

#include "shared/platform/library_loader.h"
#include "shared/platform/program_folder.h"
#ifdef _WIN32
#include "shared/platform/last_error_text.h"
#else
#include "shared/platform/library_search.h"
#endif

namespace cli {

#ifdef _WIN32
// The standard search would take the current directory (and PATH), for the
// library and for its imports; SetDllDirectory("") does not keep it from the
// imports everywhere (wine). So the card driver Pointread imports is loaded
// first, by full path, and Pointread's import then finds it loaded. Both
// from the program's folder, else the system directory.
bool PointreadLibrary::load() {
  const std::vector<kit::LibraryFolder> folders = {kit::program_folder(),
                                                   kit::system_library_folder()};
  card_driver_ = kit::open_library(folders, KIT_CARD_DRIVER_FILE, nullptr);
  if (card_driver_ == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": its card driver " KIT_CARD_DRIVER_FILE
               " is neither beside the program nor in the system directory: " +
               kit::last_error_text();
    return false;
  }
  library_ = kit::open_library(folders, KIT_POINTREAD_FILE, nullptr);
  if (library_ == nullptr)
    problem_ = "cannot load " KIT_POINTREAD_FILE ": " + kit::last_error_text();
  return library_ != nullptr;
}
#else
// Beside the program first; else the kit's search, whose own folder is where
// the program's runpath puts an installed tool's libraries (../lib).
bool PointreadLibrary::load() {
  const std::string folder = kit::program_folder();
  std::string reason;  // the first refusal of a file that is there
  library_ = kit::open_library({folder}, KIT_POINTREAD_FILE, &reason);
  if (library_ == nullptr) {
    std::string search_refusal;
    library_ = kit::open_by_library_search(
        KIT_POINTREAD_FILE, folder.empty() ? folder : folder + "/../lib", &search_refusal);
    if (reason.empty()) reason = search_refusal;
  }
  if (library_ == nullptr) {
    problem_ = "cannot load " KIT_POINTREAD_FILE ": " +
               (reason.empty() ? std::string("not beside the program nor in the library search "
                                             "(LD_LIBRARY_PATH, /etc/ld.so.conf, the system's)")
                               : reason);
  }
  return library_ != nullptr;
}
#endif

PointreadLibrary::PointreadLibrary() {
  if (!load()) return;
  one_point_status_ =
      reinterpret_cast<OnePointStatusFunction>(kit::find_function(library_, "AI_OnePointStatus"));
  if (one_point_status_ == nullptr) problem_ = KIT_POINTREAD_FILE " lacks AI_OnePointStatus";
}

PointreadLibrary::~PointreadLibrary() {
  if (library_ != nullptr) kit::close_library(library_);
  if (card_driver_ != nullptr) kit::close_library(card_driver_);
}

}  // namespace cli
