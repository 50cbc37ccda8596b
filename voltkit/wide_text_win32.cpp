/*
 * Converts between UTF-8 and UTF-16 by calling the Windows converter twice, once for the length
 * and once to fill a string of that length. The output is cleared first, so it is empty when the
 * sizing call fails.
 */
#include <windows.h>

#include "voltkit/wide_text.h"

namespace voltkit {

bool to_wide(const std::string& utf8, std::wstring& wide) {
  wide.clear();
  // The converter counts a length of zero as an error, so an empty text would otherwise be
  // refused.
  if (utf8.empty()) return true;
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, &wide[0], length) ==
         length;
}

bool to_utf8(const std::wstring& wide, std::string& utf8) {
  utf8.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  utf8.resize(static_cast<std::size_t>(length));
  return WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &utf8[0], length, nullptr, nullptr) ==
         length;
}

}  // namespace voltkit
