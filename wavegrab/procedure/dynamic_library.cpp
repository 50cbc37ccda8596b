#include "wavegrab/procedure/dynamic_library.h"

#include <new>

#ifndef _WIN32
#include "shared/platform/library_search.h"
#endif

namespace wavegrab {

// On Windows the system directory, where the vendor's installer puts the
// driver, then this library's folder, where the stand-in goes on a PC
// without the vendor's driver. The driver is pinned: releasing it when this
// library unloads would mean calling the loader from DllMain, which the
// platform forbids. Natively the system's library search, this library's
// folder last: it carries no runpath (wavegrab/CMakeLists.txt), so an
// installed driver wins over one beside it.
LibraryHandle open_driver_library(const char* name) {
  try {
#ifdef _WIN32
    const LibraryHandle module = kit::open_library(
        {kit::system_library_folder(), kit::this_library_folder()}, name, nullptr);
    return module != nullptr ? kit::pin_library(module) : nullptr;
#else
    return kit::open_by_library_search(name, kit::this_library_folder(), nullptr);
#endif
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace wavegrab
