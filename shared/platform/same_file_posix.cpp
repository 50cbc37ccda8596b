#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "shared/platform/same_file.h"

namespace kit {

namespace {

// The absolute path with "." and ".." taken away as written: the names need
// not exist.
std::filesystem::path absolute_path(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  return (error ? std::filesystem::path(name) : path).lexically_normal();
}

}  // namespace

bool same_file(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  if (stat(first.c_str(), &one) == 0 && stat(second.c_str(), &other) == 0) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
  }
  return absolute_path(first) == absolute_path(second);
}

}  // namespace kit
