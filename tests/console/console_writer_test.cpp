// Console output: bytes as given with the platform's line ends, plain decimal
// integers, nothing handed on before a line end, a flush or a full buffer,
// and a prompt that is flushed before the read that answers it.
#include "console/console_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "shared/texts.h"
#include "tests/console/captured_output.h"

namespace {

using console::ConsoleWriter;
using console::NumberReader;
using console_test::CapturedOutput;
using console_test::in_text_mode;

constexpr long kBufferSize = static_cast<long>(ConsoleWriter::kBufferSize);

TEST(ConsoleWriter, WritesBytesAsGiven) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  {
    ConsoleWriter out(sink.channel());
    out.write(kit::text::kAcquiredBefore);
    out.write(std::string_view("\0\xff", 2));
    out.write("");
  }
  EXPECT_EQ(sink.contents(), std::string("\xbb\xf1\xc8\xa1\xc1\xcb") + std::string("\0\xff", 2));
}

// Every "\n" becomes the platform's line end wherever it stands, as in a
// driver's text of several lines; nothing else changes (a CR of its own
// stays, and a text-mode stream adds one before the LF of a CR LF).
TEST(ConsoleWriter, NewlinesAsATextModeStreamWritesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n", "\r\n"},
      {"a\nb", "a\r\nb"},
      {"\n\n", "\r\n\r\n"},
      {"Function: DAQmxStartTask\nStatus Code: -200077",
       "Function: DAQmxStartTask\r\nStatus Code: -200077"},
      {"\r\n", "\r\r\n"},
      {"a\rb", "a\rb"},
  };
  for (const auto& [text, on_windows] : cases) {
    CapturedOutput sink;
    ASSERT_TRUE(sink.ready());
    {
      ConsoleWriter out(sink.channel());
      out.write(text);
    }
#ifdef _WIN32
    EXPECT_EQ(sink.contents(), on_windows) << text;
#else
    EXPECT_EQ(sink.contents(), text);
#endif
  }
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
    CapturedOutput sink;
    ASSERT_TRUE(sink.ready());
    ConsoleWriter out(sink.channel());
    out.write_integer(value);
    out.flush();
    EXPECT_EQ(sink.contents(), text);
  }
}

TEST(ConsoleWriter, LineEndWritesNewlineAndFlushes) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  ConsoleWriter out(sink.channel());
  const long line = static_cast<long>(in_text_mode("abc\n").size());
  out.write("abc");
  out.write_integer(-1);
  EXPECT_EQ(sink.size(), 0);
  out.line_end();
  EXPECT_EQ(sink.size(), line + 2);
  out.write("d");
  EXPECT_EQ(sink.size(), line + 2);
  out.flush();
  EXPECT_EQ(sink.size(), line + 3);
  EXPECT_EQ(sink.contents(), in_text_mode("abc-1\nd"));
}

// The buffer is handed on when it is full, never earlier, and whatever is
// left when the writer ends; a write longer than the buffer arrives whole.
TEST(ConsoleWriter, HandsOnAFullBufferAndTheRestAtItsEnd) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  std::string expected;
  {
    ConsoleWriter out(sink.channel());
    const std::string almost_full(ConsoleWriter::kBufferSize - 1, 'a');
    out.write(almost_full);
    out.write("b");
    EXPECT_EQ(sink.size(), 0);
    out.write("c");
    EXPECT_EQ(sink.size(), kBufferSize);
    std::string longer(3 * ConsoleWriter::kBufferSize + 5, 'x');
    for (std::size_t i = 0; i < longer.size(); i += 97) longer[i] = static_cast<char>('0' + i % 10);
    out.write(longer);
    EXPECT_EQ(sink.size(), 4 * kBufferSize);
    expected = almost_full + "bc" + longer;
  }
  EXPECT_EQ(sink.contents(), expected);
}

// Room made in place is taken as it is; room that the buffer no longer has
// hands the buffer on first, and only then.
TEST(ConsoleWriter, RoomInPlaceHandsOnOnlyWhenShort) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  ConsoleWriter out(sink.channel());
  const std::string filler(ConsoleWriter::kBufferSize - 3, 'f');
  out.write(filler);
  char* room = out.room_for(3);
  EXPECT_EQ(sink.size(), 0);
  room[0] = '\n';
  room[1] = 'x';
  out.commit(2);
  room = out.room_for(2);
  EXPECT_EQ(sink.size(), kBufferSize - 1);
  room[0] = 'y';
  out.commit(1);
  out.flush();
  EXPECT_EQ(sink.contents(), filler + "\nxy");  // made in place: no line end translation
}

// A line end that falls on the buffer's last byte: on Windows its CR goes
// out with the full buffer and its LF with the next.
TEST(ConsoleWriter, LineEndAcrossTheBufferEnd) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  const std::string before(ConsoleWriter::kBufferSize - 1, 'a');
  {
    ConsoleWriter out(sink.channel());
    out.write(before);
    out.write("\nz");
  }
  EXPECT_EQ(sink.contents(), in_text_mode(before + "\nz"));
}

TEST(ConsoleWriter, AskFlushesThePromptBeforeReading) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  ConsoleWriter out(sink.channel());
  long seen_at_read = -1;
  NumberReader in([&](std::string& line) {
    seen_at_read = sink.size();
    line += "1000 0x10\n";
    return true;
  });
  double rate = 0;
  std::uint32_t count = 0;
  EXPECT_TRUE(ask(out, in, kit::text::kGrabtestRatePrompt, rate));
  EXPECT_EQ(seen_at_read, 11);  // the whole prompt, no line end
  EXPECT_EQ(rate, 1000.0);
  EXPECT_TRUE(ask(out, in, kit::text::kGrabtestCountPrompt, count));
  EXPECT_EQ(count, 16u);  // taken from the same line, without a new read
  EXPECT_EQ(sink.size(), 11 + 15);
  EXPECT_EQ(sink.contents(),
            std::string(kit::text::kGrabtestRatePrompt) + kit::text::kGrabtestCountPrompt);
}

TEST(ConsoleWriter, AskAfterAFailureStillWritesThePrompt) {
  CapturedOutput sink;
  ASSERT_TRUE(sink.ready());
  ConsoleWriter out(sink.channel());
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
