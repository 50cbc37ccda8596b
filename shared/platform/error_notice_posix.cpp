#include <cstdio>

#include "shared/platform/error_notice.h"

namespace kit {

void show_error_notice(const char* /*title*/, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kit
