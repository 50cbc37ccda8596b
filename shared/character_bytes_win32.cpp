#include <windows.h>

#include "shared/caller_text.h"

namespace kit {

// The code page the process's texts are in; a single-byte one has no lead
// bytes.
std::size_t character_bytes(unsigned char lead) { return IsDBCSLeadByteEx(CP_ACP, lead) ? 2 : 1; }

}  // namespace kit
