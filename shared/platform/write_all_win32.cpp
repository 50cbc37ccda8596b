#include <windows.h>

#include <algorithm>

#include "shared/platform/write_all.h"

namespace kit {

namespace {

// Before Windows 8 a console write takes its bytes from a shared heap of
// 64 KiB and fails when they do not fit; pieces of this size always do.
constexpr std::size_t kConsolePieceMax = std::size_t{8} * 1024;

}  // namespace

WriteTarget standard_output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

WriteTarget standard_error() { return GetStdHandle(STD_ERROR_HANDLE); }

bool write_all(WriteTarget target, const char* bytes, std::size_t size) {
  // A pipe or a file takes the whole text in one write, a console (a
  // character device) in pieces it can hold. A write of no bytes is never
  // made: on a pipe it would reach the reader as an empty message.
  const std::size_t piece_max = GetFileType(target) == FILE_TYPE_CHAR ? kConsolePieceMax : size;
  while (size > 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(size, piece_max));
    if (!WriteFile(target, bytes, piece, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

}  // namespace kit
