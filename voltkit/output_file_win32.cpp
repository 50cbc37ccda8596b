#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "voltkit/output_file.h"
#include "voltkit/wide_text.h"

namespace voltkit {

// Through the wide-character form, so that names outside the code page
// (a folder in another script) open as they are.
std::FILE* open_for_writing(const std::string& path) {
  std::wstring wide;
  if (!to_wide(path, wide)) {
    errno = EINVAL;
    return nullptr;
  }
  return _wfopen(wide.c_str(), L"wb");
}

std::FILE* binary_standard_output() {
  _setmode(_fileno(stdout), _O_BINARY);
  return stdout;
}

}  // namespace voltkit
