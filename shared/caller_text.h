// A text handed back in a caller's buffer of `size` bytes, as every export of
// the kit hands one back: cut only between characters, on Windows by the
// process's ANSI code page (a lead byte and its trail byte stay together on a
// double-byte one such as 936, any byte ends a character on a single-byte one
// such as 1252), natively by UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// At most `size` bytes, cut short at a character boundary if need be and
// always NUL-terminated; nothing when `buffer` is null or `size` is 0 or less.
void write_caller_text(const char* text, char* buffer, std::int32_t size);

// The length of the longest start of `text` (NUL-terminated) of at most
// `room` bytes that ends at a character boundary; a character the text's end
// cuts short counts as not there.
std::size_t whole_characters(const char* text, std::size_t room);

}  // namespace kit
