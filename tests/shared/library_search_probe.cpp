// Prints the folders the kit's library search tries, one a line, for this
// process's LD_LIBRARY_PATH and the ld.so.conf and own folder given.
//
//   library_search_probe LD_SO_CONF OWN_FOLDER
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/platform/library_search.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: library_search_probe LD_SO_CONF OWN_FOLDER\n");
    return 2;
  }
  for (const std::string& folder :
       kit::library_search_folders(std::getenv("LD_LIBRARY_PATH"), argv[1], argv[2])) {
    std::printf("%s\n", folder.c_str());
  }
  return 0;
}
