// A text handed back in a caller's buffer of `size` bytes, as every export of
// the kit hands one back.
#pragma once

#include <cstdint>

namespace kit {

// At most `size` bytes, cut short if need be and always NUL-terminated;
// nothing when `buffer` is null or `size` is 0 or less.
void write_caller_text(const char* text, char* buffer, std::int32_t size);

}  // namespace kit
