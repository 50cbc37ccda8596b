// Natively: where the kit looks for a library it loads by name (the
// acquisition driver, Pointread), always by full path. The system's own
// search for a bare name takes an empty or relative LD_LIBRARY_PATH entry as
// the current directory, so the kit never hands the loader a bare name; what
// the loader then does for the library's own NEEDED entries is the system's
// business. python/voltkit/_search.py keeps the same order for the package.
#pragma once

#include <string>
#include <vector>

namespace kit {

// The folders, in the order they are tried: the absolute entries of
// `library_path` (LD_LIBRARY_PATH's value, null when unset), the folders the
// file `ld_so_conf` names (its include lines followed), the system's library
// folders, then `own_folder` unless it is empty.
std::vector<std::string> library_search_folders(const char* library_path, const char* ld_so_conf,
                                                const std::string& own_folder);

// `name` from the first of those folders (this process's LD_LIBRARY_PATH,
// /etc/ld.so.conf) whose file of that name loads; null when none does, and
// then, unless `problem` is null, the loader's first refusal in `problem`
// ("" when no folder holds the file).
void* open_by_library_search(const char* name, const std::string& own_folder,
                             std::string* problem) noexcept;

}  // namespace kit
