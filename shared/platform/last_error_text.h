// Windows: the system's text for the calling thread's last error (a library
// that would not load, say), without its line end; "error N" when the system
// has none. Natively the loader's refusal is text already.
#pragma once

#include <string>

namespace kit {

std::string last_error_text();

}  // namespace kit
