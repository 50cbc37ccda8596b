// Console output: bytes as given, plain decimal integers, a line end that
// flushes, and a prompt that is flushed before the read that answers it.
#include "console_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "texts.h"

namespace {

using console::ConsoleWriter;
using console::NumberReader;

// A fully buffered temporary file, so that only an explicit flush moves
// bytes to it.
class Sink {
 public:
  Sink() : file_(std::tmpfile()) {
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~Sink() {
    if (file_) std::fclose(file_);
  }
  std::FILE* file() const { return file_; }

  // Bytes that have reached the file (flushed), read without flushing.
  long flushed_size() const {
    struct stat st;
    return fstat(fileno(file_), &st) == 0 ? static_cast<long>(st.st_size) : -1;
  }

  // Everything written, after a flush.
  std::string contents() {
    std::fflush(file_);
    std::rewind(file_);
    std::string s;
    for (int c; (c = std::fgetc(file_)) != EOF;) s.push_back(static_cast<char>(c));
    std::fseek(file_, 0, SEEK_END);
    return s;
  }

 private:
  std::FILE* file_;
};

TEST(ConsoleWriter, WritesBytesAsGiven) {
  Sink sink;
  ASSERT_NE(sink.file(), nullptr);
  ConsoleWriter out(sink.file());
  out.write(console::text::kAcquiredBefore);
  out.write(std::string_view("\0\xff", 2));
  out.write("");
  EXPECT_EQ(sink.contents(), std::string("\xbb\xf1\xc8\xa1\xc1\xcb") + std::string("\0\xff", 2));
}

TEST(ConsoleWriter, IntegersInPlainSignedDecimal) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {100, "100"},
      {-200284, "-200284"},
      {4294967295, "4294967295"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [value, text] : cases) {
    Sink sink;
    ASSERT_NE(sink.file(), nullptr);
    ConsoleWriter out(sink.file());
    out.write_integer(value);
    EXPECT_EQ(sink.contents(), text);
  }
}

TEST(ConsoleWriter, LineEndWritesNewlineAndFlushes) {
  Sink sink;
  ASSERT_NE(sink.file(), nullptr);
  ConsoleWriter out(sink.file());
  out.write("abc");
  EXPECT_EQ(sink.flushed_size(), 0);
  out.line_end();
  EXPECT_EQ(sink.flushed_size(), 4);
  out.write("d");
  out.flush();
  EXPECT_EQ(sink.flushed_size(), 5);
  EXPECT_EQ(sink.contents(), "abc\nd");
}

TEST(ConsoleWriter, AskFlushesThePromptBeforeReading) {
  Sink sink;
  ASSERT_NE(sink.file(), nullptr);
  ConsoleWriter out(sink.file());
  long seen_at_read = -1;
  NumberReader in([&](std::string& line) {
    seen_at_read = sink.flushed_size();
    line += "1000 0x10\n";
    return true;
  });
  double rate = 0;
  std::uint32_t count = 0;
  EXPECT_TRUE(ask(out, in, console::text::kGrabtestRatePrompt, rate));
  EXPECT_EQ(seen_at_read, 11);  // the whole prompt, no line end
  EXPECT_EQ(rate, 1000.0);
  EXPECT_TRUE(ask(out, in, console::text::kGrabtestCountPrompt, count));
  EXPECT_EQ(count, 16u);  // taken from the same line, without a new read
  EXPECT_EQ(sink.flushed_size(), 11 + 15);
  EXPECT_EQ(sink.contents(),
            std::string(console::text::kGrabtestRatePrompt) + console::text::kGrabtestCountPrompt);
}

TEST(ConsoleWriter, AskAfterAFailureStillWritesThePrompt) {
  Sink sink;
  ASSERT_NE(sink.file(), nullptr);
  ConsoleWriter out(sink.file());
  NumberReader in([](std::string&) { return false; });
  double rate = 5;
  std::uint32_t count = 6;
  EXPECT_FALSE(ask(out, in, "a:", rate));
  EXPECT_FALSE(ask(out, in, "b:", count));
  EXPECT_EQ(rate, 5.0);
  EXPECT_EQ(count, 6u);
  EXPECT_EQ(sink.contents(), "a:b:");
}

}  // namespace
