// Where the standard streams go: a terminal (a console on Windows), where a
// line redrawn in place makes sense and rows are read by a person; a pipe,
// whose reader may stop reading.
#pragma once

namespace kit {

bool standard_output_is_terminal();
bool standard_error_is_terminal();
// A pipe or, natively, a socket.
bool standard_output_is_pipe();

}  // namespace kit
