// Writing a text into a caller's buffer of `size` bytes (kit::write_caller_text).
#pragma once

#include <cstdint>

namespace wavegrab {

// At most `size` bytes, cut short if need be and always NUL-terminated;
// nothing when `buffer` is null or `size` is 0 or less.
void write_status_text(const char* text, char* buffer, std::int32_t size);

}  // namespace wavegrab
