// Appending whole lines to a trace file that threads and processes share.
#pragma once

#include <string>
#include <string_view>

namespace standin {

// Appends `text` to the file at `path` in one write, creating the file when
// it is missing, so appends at once from several threads and processes each
// leave whole lines: O_APPEND natively, a locked write on Windows (where
// wine's appends can overwrite each other). The file is opened and closed per
// append: it is complete at every moment. The open never waits: a FIFO
// without a reader is skipped like a file that cannot be written. Failures
// are ignored, and the caller's last error is left as it was. On Windows
// `path` is UTF-8 (read_environment_path) and opened through the wide
// interface, at any length.
void append_to_file(const std::string& path, std::string_view text);

}  // namespace standin
