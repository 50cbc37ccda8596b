#include <windows.h>

#include "voltkit/standard_error.h"

namespace voltkit {

// Only a console has a console mode; a pipe or a file has none.
bool StandardError::is_terminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace voltkit
