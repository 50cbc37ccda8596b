// Loading the acquisition driver at run time; its functions are found and
// it is closed through shared/platform/library_loader.h, its file named
// through shared/platform/module_file.h.
#pragma once

#include "shared/platform/library_loader.h"
#include "shared/platform/module_file.h"

namespace wavegrab {

using kit::AnyFunction;
using kit::kLibraryPathSize;
using kit::LibraryHandle;

// Loads `name` from where the system keeps such libraries, else from the
// folder of the file that holds this code; never from the current directory
// or PATH. Null when neither has it. On Windows a driver, once loaded, stays
// for the process's lifetime, so only natively is it ever closed.
LibraryHandle open_driver_library(const char* name);

}  // namespace wavegrab
