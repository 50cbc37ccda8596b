/*
 * Joins a counted folder prefix, a separator and a name; snprintf's length excludes the NUL, so a
 * length equal to `size` fails.
 */
#include <cstdio>

#include "dynamic_library.h"

namespace wavegrab {

bool join_path(const char* folder, std::size_t folder_length, char separator, const char* name,
               char* path, std::size_t size) {
  const int length = std::snprintf(path, size, "%.*s%c%s", static_cast<int>(folder_length), folder,
                                   separator, name);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

}  // namespace wavegrab
