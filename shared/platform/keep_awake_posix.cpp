#include "shared/platform/keep_awake.h"

namespace kit {

KeepAwake::KeepAwake() = default;

KeepAwake::~KeepAwake() = default;

}  // namespace kit
