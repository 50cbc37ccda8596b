// A file the tool writes (the CSV, the picture) or standard output, through
// a buffer of its own, with the system's reason kept when a write fails.
// Bytes go out as they are: the writers make the platform's line ends.
//
// A named file is made new beside the file of its name (a file of its own
// in the same folder), so that a file of that name stays as it was until
// the new one replaces it: mid-way (replace(), the CSV once rows arrive) or when it is
// closed (close(), the picture). A device or a pipe (/dev/null, NUL) is
// written as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "shared/pinned.h"
#include "shared/platform/output_files.h"

namespace cli {

// Whether close() puts the new file in place of a file of its name.
enum class Existing { kKeep, kReplace };

class OutputFile : kit::Pinned {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  // Makes the new file for `path` (UTF-8; any name the system allows); an
  // empty path is standard output. See is_open().
  explicit OutputFile(const std::string& path);
  // A new file that never took its name is deleted.
  ~OutputFile();

  // False when the file could not be made; reason() says why.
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

  // Ends a record (the CSV's header, a row) with what was written so far.
  // Whole records go to the system when the buffer fills (a record longer
  // than the buffer goes in parts), and after a failed write the file is cut
  // back to the last record that reached it whole.
  void end_record() {
    record_end_ = used_;
    ++records_in_buffer_;
  }
  // The bytes written so far, those still in the buffer too.
  std::uint64_t size() const { return bytes_out_ + used_; }
  // The records in the file: those that reached it whole.
  std::uint64_t records_written() const { return records_out_; }

  // Hands everything so far to the system. False once anything has failed,
  // or the file has been removed (its folder too): it then holds no record.
  bool flush();
  // Puts the new file in place of a file of its name now, while it is
  // written; nothing for standard output, a device or a file in place.
  // False once anything has failed; after a failure here the new file is
  // gone and the old one stays.
  bool replace();
  // Flushes and closes the file (standard output stays open). A new file
  // not yet in place takes its name: in place of a file there only for
  // kReplace. A failed one takes it only when it holds whole records, else
  // it is deleted. False once anything has failed, or a file of the name
  // kept it (kKeep).
  bool close(Existing existing = Existing::kKeep);

  bool failed() const { return !reason_.empty(); }
  // The failure was the file system's limit of a file's size: the file
  // holds its whole records up to it.
  bool at_size_limit() const { return at_size_limit_; }
  // The system's reason for the first failure; empty while there is none.
  const std::string& reason() const { return reason_; }
  // The failure as the tool says it: "cannot open 'run.csv': <reason>",
  // "cannot write ...", or "cannot replace ...".
  std::string problem() const;

 private:
  void create_beside();
  void make_room();
  void hand_over(std::size_t size);
  void cut_back();
  void put_in_place(Existing existing);
  void fail_with_errno(const char* action);

  std::string name_;
  std::string file_name_;  // what the new file replaces
  std::string new_name_;   // the new file's own name until it takes file_name_
  std::FILE* file_ = nullptr;
  bool owned_;
  bool made_new_ = false;
  std::string action_ = "open";
  std::string reason_;
  bool at_size_limit_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t record_end_ = 0;           // in the buffer
  std::uint64_t records_in_buffer_ = 0;  // ended there, up to record_end_
  std::uint64_t bytes_out_ = 0;
  std::uint64_t whole_bytes_out_ = 0;  // up to the last record that went out
  std::uint64_t records_out_ = 0;
};

}  // namespace cli
