// UTF-8 and the wide characters of Windows' own file and command-line
// functions: the tool keeps every text as UTF-8 inside.
#pragma once

#include <string>

namespace voltkit {

// False for a text that is not valid in the source encoding.
bool to_wide(const std::string& utf8, std::wstring& wide);
bool to_utf8(const std::wstring& wide, std::string& utf8);

}  // namespace voltkit
