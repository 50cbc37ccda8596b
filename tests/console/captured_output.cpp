#include "tests/console/captured_output.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#endif

namespace console_test {

CapturedOutput::CapturedOutput() : file_(std::tmpfile()) {}

CapturedOutput::~CapturedOutput() {
  if (file_) std::fclose(file_);
}

console::OutputChannel CapturedOutput::channel() const {
#ifdef _WIN32
  // The writer hands its bytes to the file's handle, past the C run-time.
  return console::OutputChannel(reinterpret_cast<void*>(_get_osfhandle(_fileno(file_))));
#else
  return console::OutputChannel(fileno(file_));
#endif
}

long CapturedOutput::size() const {
  struct stat st;
  return fstat(fileno(file_), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::string CapturedOutput::contents() const {
  std::string text(static_cast<std::size_t>(size()), '\0');
  std::rewind(file_);
  text.resize(std::fread(text.data(), 1, text.size(), file_));
  // Later writes go on at the end.
  std::fseek(file_, 0, SEEK_END);
  return text;
}

std::string in_text_mode(std::string_view text) {
  std::string out;
  for (char c : text) {
#ifdef _WIN32
    if (c == '\n') out += '\r';
#endif
    out += c;
  }
  return out;
}

}  // namespace console_test
