#include <unistd.h>

#include <climits>

#include "cli/pointread_library.h"
#include "shared/platform/library_loader.h"
#include "shared/platform/library_search.h"

namespace cli {

namespace {

// The folder of the running program, "" when the system does not tell.
std::string program_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::string();
  const std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.rfind('/'));
}

}  // namespace

// Beside the program first; else the kit's search, whose own folder is where
// the program's runpath puts an installed tool's libraries (../lib).
PointreadLibrary::PointreadLibrary() {
  const std::string folder = program_folder();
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
    return;
  }
  one_point_status_ =
      reinterpret_cast<OnePointStatusFunction>(kit::find_function(library_, "AI_OnePointStatus"));
  if (one_point_status_ == nullptr) problem_ = KIT_POINTREAD_FILE " lacks AI_OnePointStatus";
}

PointreadLibrary::~PointreadLibrary() {
  if (library_ != nullptr) kit::close_library(library_);
}

}  // namespace cli
