#include <windows.h>

#include <algorithm>

#include "console/output_channel.h"

namespace console {

namespace {

// Before Windows 8 a console write takes its bytes from a shared heap of
// 64 KiB and fails when they do not fit; pieces of this size always do.
constexpr std::size_t kConsolePieceMax = std::size_t{8} * 1024;

}  // namespace

OutputChannel OutputChannel::standard_output() {
  return OutputChannel(GetStdHandle(STD_OUTPUT_HANDLE));
}

void OutputChannel::hand_on(const char* bytes, std::size_t size) const {
  // A pipe or a file takes the writer's piece in one write, a console (a
  // character device) in pieces it can hold. A write of no bytes is never
  // made: on a pipe it would reach the reader as an empty message.
  const std::size_t piece_max = GetFileType(target_) == FILE_TYPE_CHAR ? kConsolePieceMax : size;
  while (size > 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(size, piece_max));
    if (!WriteFile(target_, bytes, piece, &written, nullptr) || written == 0) return;
    bytes += written;
    size -= written;
  }
}

}  // namespace console
