// UTF-8 and the system's wide texts, for file names that the ANSI code page
// cannot hold. The conversions may change the last error; their callers keep it.
#pragma once

#include <string>

namespace standin {

std::wstring wide_of_utf8(const std::string& text);
std::string utf8_of_wide(const std::wstring& text);

}  // namespace standin
