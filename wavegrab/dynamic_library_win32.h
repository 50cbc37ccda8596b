// What the Windows side of the library loads besides its driver.
#pragma once

#include <windows.h>

namespace wavegrab {

// `name` from the system directory, by full path; null when it is not there.
HMODULE load_system_library(const char* name);

}  // namespace wavegrab
