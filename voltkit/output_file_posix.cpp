/*
 * Opens output through stdio; POSIX treats text and binary streams alike.
 */
#include <cstdio>

#include "voltkit/output_file.h"

namespace voltkit {

std::FILE* open_for_writing(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

std::FILE* binary_standard_output() { return stdout; }

}  // namespace voltkit
