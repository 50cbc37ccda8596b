// Telling the person at the machine that something failed, from a library
// that may run in a process with no console: the text on standard error,
// and where that has none or refuses the text (on Windows a GUI host), a
// message box with the title, so that the text reaches someone before the
// caller goes on. Natively standard error is all there is.
#pragma once

#include <string_view>

namespace kit {

// `text` is followed by a NUL (the box takes it as a C string); an empty
// text shows nothing.
void show_error_notice(const char* title, std::string_view text);

}  // namespace kit
