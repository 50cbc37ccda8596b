/*
 * Converts text between UTF-8 and UTF-16, refusing malformed input instead of replacing it. Each
 * direction asks the system for the length, sizes the string, then converts into it. A failure
 * leaves the output empty, as empty input does, so only the returned bool tells them apart.
 */
#include <windows.h>

#include "shared/platform/utf16_text.h"

namespace kit {

namespace {

bool is_high_surrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// WC_ERR_INVALID_CHARS, which would refuse a lone surrogate, is Vista's:
// on XP the conversion would encode it, so the pairs are checked here.
bool surrogates_paired(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_low_surrogate(text[i])) return false;
    if (is_high_surrogate(text[i])) {
      // The size test comes first, so a high surrogate at the end is refused without reading past
      // it. D83D DE00 passes, and ++i skips DE00, which the test for a low surrogate would refuse.
      if (i + 1 == text.size() || !is_low_surrogate(text[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

bool utf16_of_utf8(std::string_view utf8, std::wstring& utf16) {
  utf16.clear();
  // The system call fails on a length of 0, so empty text succeeds here.
  if (utf8.empty()) return true;
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  utf16.resize(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, &utf16[0], length) ==
      length) {
    return true;
  }
  utf16.clear();
  return false;
}

bool utf8_of_utf16(std::wstring_view utf16, std::string& utf8) {
  utf8.clear();
  if (utf16.empty()) return true;
  if (!surrogates_paired(utf16)) return false;
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  utf8.resize(static_cast<std::size_t>(length));
  if (WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, &utf8[0], length, nullptr, nullptr) ==
      length) {
    return true;
  }
  utf8.clear();
  return false;
}

}  // namespace kit
