/*
 * Tells through isatty whether a standard stream's descriptor is a terminal.
 */
#include <unistd.h>

#include "voltkit/terminal.h"

namespace voltkit {

bool standard_output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace voltkit
