/*
 * Gathers output in one fixed buffer and hands it to the channel on a flush or when room runs out.
 * Text passes through write, which turns newlines into line ends, then append; room_for bypasses
 * both, so bytes made in place keep their newlines.
 */
#include "console/console_writer.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace console {

void ConsoleWriter::write(std::string_view bytes) {
  for (std::size_t newline; (newline = bytes.find('\n')) != std::string_view::npos;) {
    append(bytes.substr(0, newline));
    append(OutputChannel::kLineEnd);
    bytes.remove_prefix(newline + 1);
  }
  append(bytes);
}

void ConsoleWriter::write_integer(std::int64_t value) {
  // By hand, so that no printf length modifier (%lld vs %I64d) is involved.
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  // Work on the magnitude as unsigned: -INT64_MIN does not fit an int64.
  std::uint64_t m =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Digits come out last first, so they fill the buffer from its end; the body runs at least once,
  // so 0 gives "0".
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (value < 0) *--p = '-';
  append(std::string_view(p, static_cast<std::size_t>(end - p)));
}

void ConsoleWriter::line_end() {
  write("\n");
  flush();
}

void ConsoleWriter::flush() {
  out_.hand_on(buffer_, used_);
  used_ = 0;
}

char* ConsoleWriter::room_for(std::size_t size) {
  // The room must be in one piece: with 65530 bytes used and 10 asked for, the 6 left are too few.
  if (kBufferSize - used_ < size) flush();
  return buffer_ + used_;
}

void ConsoleWriter::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) flush();
    const std::size_t taken = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes.data(), taken);
    used_ += taken;
    bytes.remove_prefix(taken);
  }
}

void keep_running_without_reader() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace console
