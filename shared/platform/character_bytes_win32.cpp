#include <windows.h>

#include "shared/platform/character_bytes.h"

namespace kit {

std::size_t character_bytes(unsigned char lead) { return IsDBCSLeadByteEx(CP_ACP, lead) ? 2 : 1; }

}  // namespace kit
