/*
 * Gives the tests unused temporary paths, reads whole files back as raw bytes, and turns newlines
 * into the console's own line end so that expected text matches the platform.
 */
#include "tests/cli/voltkit_test_files.h"

#include <cstdio>

#include "console/output_channel.h"
#include "tests/support/process_environment.h"

namespace voltkit_test {

std::string fresh_path(const std::string& stem) { return test_support::fresh_temp_path(stem); }

std::string file_bytes(const std::string& path) {
  std::string bytes;
  // Binary mode keeps Windows from turning CR LF into LF.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    bytes.append(block, got);
  }
  std::fclose(file);
  return bytes;
}

std::string platform_lines(const std::string& text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') {
      lines += console::OutputChannel::kLineEnd;
    } else {
      lines += c;
    }
  }
  return lines;
}

}  // namespace voltkit_test
