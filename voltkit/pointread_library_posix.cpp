#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "voltkit/pointread_library.h"

namespace voltkit {

namespace {

constexpr int kOpenMode = RTLD_NOW | RTLD_LOCAL;

// The folder of the running program, "" when the system does not tell.
std::string program_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::string();
  const std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.rfind('/'));
}

}  // namespace

// The bare name is the system's search, which has no current directory (and
// takes the program's runpath, where an installed tool's lib/ is).
PointreadLibrary::PointreadLibrary() {
  const std::string folder = program_folder();
  if (!folder.empty()) library_ = dlopen((folder + "/" KIT_POINTREAD_FILE).c_str(), kOpenMode);
  if (library_ == nullptr) library_ = dlopen(KIT_POINTREAD_FILE, kOpenMode);
  if (library_ == nullptr) {
    const char* reason = dlerror();
    problem_ = std::string("cannot load " KIT_POINTREAD_FILE ": ") +
               (reason != nullptr ? reason : "not found");
    return;
  }
  one_point_status_ =
      reinterpret_cast<OnePointStatusFunction>(dlsym(library_, "AI_OnePointStatus"));
  if (one_point_status_ == nullptr) problem_ = KIT_POINTREAD_FILE " lacks AI_OnePointStatus";
}

PointreadLibrary::~PointreadLibrary() {
  if (library_ != nullptr) dlclose(library_);
}

}  // namespace voltkit
