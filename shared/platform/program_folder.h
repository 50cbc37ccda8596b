// The folder of the running program's file, where a program of the kit finds
// the libraries it loads beside it; "" when the system does not tell. On
// Windows wide, so that a folder whose name is outside the code page works.
#pragma once

#include "shared/platform/library_loader.h"

namespace kit {

LibraryFolder program_folder();

}  // namespace kit
