/*
 * Converts between UTF-8 and wide strings with two system calls each, one to learn the size and
 * one to fill a string of that size. Lengths are passed explicitly, so no terminator is added to
 * the count.
 */
#include "standins/common/utf8_win32.h"

#include <windows.h>

namespace standin {

std::wstring wide_of_utf8(const std::string& text) {
  // The system call treats a length of zero as an error.
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
  return wide;
}

std::string utf8_of_wide(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
  }
  return utf8;
}

}  // namespace standin
