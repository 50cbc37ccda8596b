// A Wavegrab that offers LVDLLStatus but not VoltBurst: Grabtest must not
// start, rather than end at its first acquisition.
#include <cstdint>

#include "drivers/callconv.h"

extern "C" KIT_EXPORT std::int32_t KIT_CDECL LVDLLStatus(char*, std::int32_t, void**) { return -1; }
