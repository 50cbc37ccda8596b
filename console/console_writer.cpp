#include "console_writer.h"

#include <csignal>
#include <cstdint>

namespace console {

void ConsoleWriter::write(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

void ConsoleWriter::write_integer(std::int64_t value) {
  // By hand, so that no printf length modifier (%lld vs %I64d) is involved.
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  // Work on the magnitude as unsigned: -INT64_MIN does not fit an int64.
  std::uint64_t m =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (value < 0) *--p = '-';
  std::fwrite(p, 1, static_cast<std::size_t>(end - p), out_);
}

void ConsoleWriter::line_end() {
  std::fputc('\n', out_);
  flush();
}

void ConsoleWriter::flush() { std::fflush(out_); }

void keep_running_without_reader() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace console
