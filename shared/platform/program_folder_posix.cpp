#include <unistd.h>

#include <climits>
#include <string>

#include "shared/platform/program_folder.h"

namespace kit {

LibraryFolder program_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return LibraryFolder();
  const std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.rfind('/'));
}

}  // namespace kit
