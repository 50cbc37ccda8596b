#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "shared/platform/output_files.h"

namespace kit {

NameKind kind_of(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return NameKind::kNothing;
  if (S_ISREG(info.st_mode)) {
    return access(path.c_str(), W_OK) == 0 ? NameKind::kFile : NameKind::kReadOnlyFile;
  }
  return S_ISDIR(info.st_mode) ? NameKind::kFolder : NameKind::kDevice;
}

std::string file_name_of(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;  // a link to nothing is replaced itself
  std::string name(resolved);
  std::free(resolved);
  return name;
}

std::FILE* open_for_writing(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

std::FILE* create_new(const std::string& name, const std::string& replaced) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (stat(replaced.c_str(), &info) == 0) fchmod(fd, info.st_mode & 0777);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    unlink(name.c_str());
    errno = error;
  }
  return file;
}

unsigned long this_process() { return static_cast<unsigned long>(getpid()); }

bool replace_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool move_to_free_name(const std::string& from, const std::string& to) {
  // A second name, then the first one gone: a file that took the name
  // meanwhile stays.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());  // left behind, it would only be a second name
    return true;
  }
  if (errno == EEXIST) return false;
  // A file system without hard links: the name is looked at first.
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return replace_file(from, to);
}

bool delete_file(const std::string& path) { return unlink(path.c_str()) == 0; }

bool truncate_file(std::FILE* file, std::uint64_t size) {
  return ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

bool still_named(std::FILE* file, const std::string& name) {
  struct stat open_file {};
  struct stat named {};
  return fstat(fileno(file), &open_file) == 0 && stat(name.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool write_met_size_limit(std::FILE* /*file*/) { return errno == EFBIG; }

std::FILE* binary_standard_output() { return stdout; }

}  // namespace kit
