/*
 * Gathers bytes in a buffer and hands them to a stdio stream when it is full, on flush() or on
 * close(). The first failure sets reason_, and from then on flush() discards what is buffered, so
 * callers may go on writing and test only the result of close().
 */
#include "voltkit/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/output_channel.h"

namespace voltkit {

OutputFile::OutputFile(const std::string& path)
    : name_(path.empty() ? std::string("standard output") : path),
      file_(path.empty() ? binary_standard_output() : open_for_writing(path)),
      owned_(!path.empty()),
      opened_(file_ != nullptr),
      buffer_(new char[kBufferSize]) {
  if (file_ == nullptr) fail_with_errno();
}

OutputFile::~OutputFile() { close(); }

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) flush();
    const std::size_t taken = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), taken);
    used_ += taken;
    bytes.remove_prefix(taken);
  }
}

void OutputFile::write_text(std::string_view text) {
  for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
    write(text.substr(0, newline));
    write(console::OutputChannel::kLineEnd);
    text.remove_prefix(newline + 1);
  }
  write(text);
}

char* OutputFile::room_for(std::size_t size) {
  // With 65530 of 65536 bytes used, a request for 24 flushes first, since only 6 are left.
  if (kBufferSize - used_ < size) flush();
  return buffer_.get() + used_;
}

bool OutputFile::flush() {
  // After a failure nothing more is written: what reached the file stays
  // whole rows, and the first reason is the one reported.
  if (file_ != nullptr && !failed()) {
    // Zeroed so that a stale error is not reported if the call fails without setting errno.
    errno = 0;
    if (std::fwrite(buffer_.get(), 1, used_, file_) != used_ || std::fflush(file_) != 0) {
      fail_with_errno();
    }
  }
  // Emptied even after a failure; otherwise the loop in write() would find no room and never end.
  used_ = 0;
  return !failed();
}

bool OutputFile::close() {
  flush();
  if (file_ != nullptr && owned_) {
    errno = 0;
    if (std::fclose(file_) != 0 && !failed()) fail_with_errno();
  }
  // Makes a second close, such as the destructor's, harmless.
  file_ = nullptr;
  return !failed();
}

std::string OutputFile::problem() const {
  return (opened_ ? "cannot write '" : "cannot open '") + name_ + "': " + reason_;
}

void OutputFile::fail_with_errno() {
  const int error = errno;
  reason_ = error != 0 ? std::strerror(error) : "the write failed";
}

}  // namespace voltkit
