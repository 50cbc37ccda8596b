#include <windows.h>

#include "shared/platform/keep_awake.h"

namespace kit {

KeepAwake::KeepAwake() { SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED); }

KeepAwake::~KeepAwake() { SetThreadExecutionState(ES_CONTINUOUS); }

}  // namespace kit
