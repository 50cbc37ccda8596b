#include "cli/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/output_channel.h"

namespace cli {

namespace {

// Names tried for a new file beside an output, before giving up: a name
// stays taken only where a run was killed, and the process numbers differ.
constexpr unsigned kNewNameTries = 100;

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : name_(path.empty() ? std::string("standard output") : path),
      file_name_(path.empty() ? path : kit::file_name_of(path)),
      owned_(!path.empty()),
      buffer_(new char[kBufferSize]) {
  errno = 0;
  if (path.empty()) {
    file_ = kit::binary_standard_output();
    return;
  }
  switch (kit::kind_of(file_name_)) {
    case kit::NameKind::kDevice:
      file_ = kit::open_for_writing(file_name_);
      break;
    case kit::NameKind::kFolder:
      errno = EISDIR;  // it could not be replaced
      break;
    case kit::NameKind::kReadOnlyFile:
      errno = EACCES;
      break;
    case kit::NameKind::kNothing:
    case kit::NameKind::kFile:
      create_beside();
  }
  if (file_ == nullptr) {
    fail_with_errno("open");
    return;
  }
  // No buffer below ours: after a failed write, nothing is left there that
  // closing would write after the cut.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

OutputFile::~OutputFile() {
  if (new_name_.empty()) {
    close();
    return;
  }
  std::fclose(file_);
  kit::delete_file(new_name_);
}

void OutputFile::create_beside() {
  const std::string stem = file_name_ + ".voltkit-" + std::to_string(kit::this_process()) + "-";
  for (unsigned serial = 0; serial < kNewNameTries; ++serial) {
    const std::string name = stem + std::to_string(serial);
    file_ = kit::create_new(name, file_name_);
    if (file_ != nullptr) {
      new_name_ = name;
      made_new_ = true;
      return;
    }
    if (errno != EEXIST) return;
  }
}

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) make_room();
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
  if (kBufferSize - used_ < size) make_room();
  if (kBufferSize - used_ < size) hand_over(used_);
  return buffer_.get() + used_;
}

// Whole records only, so that a reader of the file between two writes sees
// whole records; a record longer than the buffer goes in parts.
void OutputFile::make_room() { hand_over(record_end_ > 0 ? record_end_ : used_); }

bool OutputFile::flush() {
  hand_over(used_);
  // Writes to a file removed meanwhile succeed, and are lost with it: its
  // records are not counted as written.
  if (!failed() && made_new_ && file_ != nullptr &&
      !kit::still_named(file_, new_name_.empty() ? file_name_ : new_name_)) {
    action_ = "write";
    reason_ = "it was removed while the run went on";
    records_out_ = 0;
  }
  return !failed();
}

// The buffer's first `size` bytes (at least up to its last record's end) to
// the system. After a failure nothing more is written: the first reason is
// the one reported.
void OutputFile::hand_over(std::size_t size) {
  if (file_ != nullptr && !failed()) {
    errno = 0;
    if (std::fwrite(buffer_.get(), 1, size, file_) != size || std::fflush(file_) != 0) {
      // Asked first: the reason is the failed write's.
      const bool at_limit = made_new_ && kit::write_met_size_limit(file_);
      fail_with_errno("write");
      at_size_limit_ = at_limit;
      cut_back();
    } else {
      if (records_in_buffer_ > 0) whole_bytes_out_ = bytes_out_ + record_end_;
      records_out_ += records_in_buffer_;
      bytes_out_ += size;
    }
  }
  if (failed()) {
    used_ = 0;
  } else {
    std::memmove(buffer_.get(), buffer_.get() + size, used_ - size);
    used_ -= size;
  }
  record_end_ = 0;
  records_in_buffer_ = 0;
}

// A write may fail part way (a full disk takes what fits): the file is made
// to end at its last whole record. Standard output and devices cannot be.
void OutputFile::cut_back() {
  if (!made_new_) return;
  errno = 0;
  if (!kit::truncate_file(file_, whole_bytes_out_)) {
    at_size_limit_ = false;  // the file holds a part: no continuing after it
    reason_ += "; cutting it back to its last whole line failed: ";
    reason_ += std::strerror(errno);
  }
}

bool OutputFile::replace() {
  if (failed() || new_name_.empty()) return !failed();
  errno = 0;
  if (kit::replace_file(new_name_, file_name_)) {
    new_name_.clear();
    return true;
  }
  // The file of the name stays; nothing of the new one is left.
  fail_with_errno("replace");
  std::fclose(file_);
  file_ = nullptr;
  kit::delete_file(new_name_);
  new_name_.clear();
  records_out_ = 0;
  return false;
}

bool OutputFile::close(Existing existing) {
  flush();
  if (file_ != nullptr && owned_) {
    errno = 0;
    if (std::fclose(file_) != 0 && !failed()) fail_with_errno("write");
  }
  file_ = nullptr;
  if (!new_name_.empty()) put_in_place(existing);
  return !failed();
}

void OutputFile::put_in_place(Existing existing) {
  // A failed file that holds no whole record (a picture) is no file at all.
  if (!failed() || records_out_ > 0) {
    errno = 0;
    if (existing == Existing::kReplace) {
      if (kit::replace_file(new_name_, file_name_)) new_name_.clear();
      if (!new_name_.empty() && !failed()) fail_with_errno("replace");
    } else {
      if (kit::move_to_free_name(new_name_, file_name_)) new_name_.clear();
      // A file of the name stays as it was: not a failure.
      if (!new_name_.empty() && errno != EEXIST && !failed()) fail_with_errno("write");
    }
  }
  if (!new_name_.empty()) kit::delete_file(new_name_);
  new_name_.clear();
}

std::string OutputFile::problem() const {
  return "cannot " + action_ + " '" + name_ + "': " + reason_;
}

void OutputFile::fail_with_errno(const char* action) {
  const int error = errno;
  action_ = action;
  reason_ = error != 0 ? std::strerror(error) : "the write failed";
}

}  // namespace cli
