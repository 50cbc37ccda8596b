// UTF-8, the kit's text inside, and the UTF-16 of Windows' wide functions
// (file names, the environment, the command line), which the ANSI code page
// cannot hold. Text that is not valid in its own form (bytes that are no
// UTF-8, a surrogate without its pair) is refused alike in both directions:
// false, with the result empty; no character is replaced. The conversions
// may change the last error. Windows only: elsewhere a name is its bytes.
#pragma once

#include <string>
#include <string_view>

namespace kit {

bool utf16_of_utf8(std::string_view utf8, std::wstring& utf16);
bool utf8_of_utf16(std::wstring_view utf16, std::string& utf8);

}  // namespace kit
