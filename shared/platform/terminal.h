// Where the standard streams go: a terminal (a console on Windows), where a
// line redrawn in place makes sense and rows are read by a person; a pipe,
// whose reader may stop reading.
#pragma once

#include <cstddef>

namespace kit {

bool standard_output_is_terminal();
bool standard_error_is_terminal();
// A pipe or, natively, a socket.
bool standard_output_is_pipe();

// Moves the cursor of the terminal on standard output `lines` lines up, to
// the start of the line, for a block of lines redrawn in place: an escape
// sequence natively, the console's own position on Windows (whose oldest
// consoles know no escape sequences). Write what came before first.
void standard_output_cursor_up(std::size_t lines);

}  // namespace kit
