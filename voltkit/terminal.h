// Whether the standard streams are a terminal (a console on Windows): where
// a line redrawn in place makes sense, and where rows are read by a person.
#pragma once

namespace voltkit {

bool standard_output_is_terminal();
bool standard_error_is_terminal();

}  // namespace voltkit
