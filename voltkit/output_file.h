// A file the tool writes (the CSV, the picture) or standard output, through
// a buffer of its own, with the system's reason kept when a write fails.
// Bytes go out as they are: the writers make the platform's line ends.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "shared/pinned.h"

namespace voltkit {

class OutputFile : kit::Pinned {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  // Creates or empties the file named `path` (UTF-8; any name the system
  // allows); an empty path is standard output. See is_open().
  explicit OutputFile(const std::string& path);
  ~OutputFile();

  // False when the file could not be opened; reason() says why.
  bool is_open() const { return file_ != nullptr; }
  // The name as given, or "standard output".
  const std::string& name() const { return name_; }

  void write(std::string_view bytes);
  // `text` with each "\n" as the platform ends lines (CR LF on Windows).
  void write_text(std::string_view text);
  // Room for `size` bytes (at most kBufferSize) at the buffer's end, handing
  // the buffer on first when it has less; `commit` takes what was made there.
  char* room_for(std::size_t size);
  void commit(std::size_t size) { used_ += size; }

  // Hands everything so far to the system. False once any write has failed.
  bool flush();
  // Flushes and closes the file (standard output stays open). False once
  // any write has failed.
  bool close();

  bool failed() const { return !reason_.empty(); }
  // The system's reason for the first failure; empty while there is none.
  const std::string& reason() const { return reason_; }
  // The failure as the tool says it: "cannot open 'run.csv': <reason>",
  // or "cannot write ..." once it was open.
  std::string problem() const;

 private:
  void fail_with_errno();

  std::string name_;
  std::FILE* file_;
  bool owned_;
  bool opened_;
  std::string reason_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// The platform's side (output_file_posix.cpp, output_file_win32.cpp): null
// with errno set when the file cannot be made.
std::FILE* open_for_writing(const std::string& path);
// Standard output, set to write bytes unchanged.
std::FILE* binary_standard_output();

}  // namespace voltkit
