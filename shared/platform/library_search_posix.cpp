#include <glob.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "shared/platform/library_loader.h"
#include "shared/platform/library_search.h"

namespace kit {

namespace {

// As glibc's loader has them for a process of this machine.
constexpr const char* kSystemFolders[] = {
#if defined(__x86_64__)
    "/lib/x86_64-linux-gnu",
    "/usr/lib/x86_64-linux-gnu",
    "/lib64",
    "/usr/lib64",
#elif defined(__i386__)
    "/lib/i386-linux-gnu", "/usr/lib/i386-linux-gnu",
#endif
    "/lib",
    "/usr/lib"};

// A file that includes itself, directly or not, ends here.
constexpr int kDeepestInclude = 16;
constexpr char kBlanks[] = " \t\r\f\v";

bool is_absolute(const std::string& folder) { return !folder.empty() && folder[0] == '/'; }

void add_absolute(std::string folder, std::vector<std::string>& folders) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (is_absolute(folder)) folders.push_back(folder);
}

void add_configured(const std::string& file, int depth, std::vector<std::string>& folders);

// An include line's patterns: each a glob, relative to the including file's
// folder unless absolute, the matches in glob's sorted order.
void add_included(std::istringstream& patterns, const std::string& file, int depth,
                  std::vector<std::string>& folders) {
  const std::string folder = file.substr(0, file.rfind('/') + 1);
  std::string pattern;
  while (patterns >> pattern) {
    if (!is_absolute(pattern)) pattern.insert(0, folder);
    glob_t matches{};
    if (glob(pattern.c_str(), 0, nullptr, &matches) == 0) {
      for (std::size_t i = 0; i < matches.gl_pathc; ++i) {
        add_configured(matches.gl_pathv[i], depth + 1, folders);
      }
    }
    globfree(&matches);
  }
}

// ldconfig's format: one folder a line, `#` to the line's end a comment,
// `include` lines, `hwcap` lines (no folder).
void add_configured(const std::string& file, int depth, std::vector<std::string>& folders) {
  if (depth > kDeepestInclude) return;
  std::ifstream lines(file);
  std::string line;
  while (std::getline(lines, line)) {
    line.erase(std::min(line.find('#'), line.size()));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first == "hwcap") continue;
    if (first == "include") {
      add_included(words, file, depth, folders);
      continue;
    }
    // The whole line, for a folder name may hold blanks.
    const std::size_t begin = line.find_first_not_of(kBlanks);
    add_absolute(line.substr(begin, line.find_last_not_of(kBlanks) + 1 - begin), folders);
  }
}

}  // namespace

std::vector<std::string> library_search_folders(const char* library_path, const char* ld_so_conf,
                                                const std::string& own_folder) {
  std::vector<std::string> folders;
  if (library_path != nullptr) {
    std::istringstream entries(library_path);
    std::string entry;
    while (std::getline(entries, entry, ':')) add_absolute(entry, folders);
  }
  add_configured(ld_so_conf, 0, folders);
  for (const char* folder : kSystemFolders) folders.emplace_back(folder);
  if (!own_folder.empty()) folders.push_back(own_folder);
  return folders;
}

void* open_by_library_search(const char* name, const std::string& own_folder,
                             std::string* problem) noexcept {
  try {
    return open_library(
        library_search_folders(std::getenv("LD_LIBRARY_PATH"), "/etc/ld.so.conf", own_folder), name,
        problem);
  } catch (const std::bad_alloc&) {
    if (problem != nullptr) problem->clear();
  }
  return nullptr;
}

}  // namespace kit
