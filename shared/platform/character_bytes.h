// The bytes of the character that starts with `lead` (1 or more), as the
// process's texts are written: on Windows in the ANSI code page (a lead byte
// and its trail byte on a double-byte one such as 936, one byte on a
// single-byte one such as 1252), natively in UTF-8, where a byte that cannot
// start a sequence counts as a character of its own.
#pragma once

#include <cstddef>

namespace kit {

std::size_t character_bytes(unsigned char lead);

}  // namespace kit
