#include <windows.h>

#include "shared/platform/terminal.h"

namespace kit {

namespace {

// Only a console has a console mode; a pipe or a file has none.
bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

bool standard_output_is_terminal() { return is_console(STD_OUTPUT_HANDLE); }

bool standard_error_is_terminal() { return is_console(STD_ERROR_HANDLE); }

bool standard_output_is_pipe() {
  return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
}

void standard_output_cursor_up(std::size_t lines) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (GetConsoleScreenBufferInfo(console, &screen) == 0) return;
  const SHORT up = static_cast<SHORT>(lines < static_cast<std::size_t>(screen.dwCursorPosition.Y)
                                          ? lines
                                          : screen.dwCursorPosition.Y);
  COORD start = {0, static_cast<SHORT>(screen.dwCursorPosition.Y - up)};
  SetConsoleCursorPosition(console, start);
}

}  // namespace kit
