#include <unistd.h>

#include "standard_error.h"

namespace voltkit {

bool StandardError::is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace voltkit
