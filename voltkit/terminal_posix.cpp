/*
 * Asks isatty about the standard error descriptor; only 1 means a terminal.
 */
#include <unistd.h>

#include "voltkit/standard_error.h"

namespace voltkit {

bool StandardError::is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace voltkit
