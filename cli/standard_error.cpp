#include "cli/standard_error.h"

#include <cstdio>

namespace cli {

// Standard error stays in text mode: on Windows "\n" becomes CR LF there.
void StandardError::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace cli
