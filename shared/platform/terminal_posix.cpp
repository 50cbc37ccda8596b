#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "shared/platform/terminal.h"
#include "shared/platform/write_all.h"

namespace kit {

bool standard_output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

bool standard_output_is_pipe() {
  struct stat status {};
  return fstat(STDOUT_FILENO, &status) == 0 &&
         (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

void standard_output_cursor_up(std::size_t lines) {
  if (lines == 0) return;
  // CUU then a carriage return: every terminal emulator takes both.
  const std::string text = "\x1b[" + std::to_string(lines) + "A\r";
  write_all(standard_output(), text.data(), text.size());
}

}  // namespace kit
