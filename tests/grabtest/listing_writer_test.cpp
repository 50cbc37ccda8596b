// The listing through its large buffer must give exactly the bytes of one
// value and one line end after another, also where the buffer fills up and
// is handed on in the middle of the listing.
#include "grabtest/listing_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#endif

#include "console/value_format.h"
#include "tests/console/captured_output.h"

namespace {

// Values whose texts differ in length, so that the buffer's end falls at
// varying places within a line.
std::vector<double> values_of_mixed_length(std::size_t count) {
  const double pattern[] = {0.0, -4.99873, 1.5, 2.55e-05, -0.25, 1234567.0, 3.14159e-300, -1.0};
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i)
    values.push_back(pattern[i % std::size(pattern)] * static_cast<double>(1 + i % 3));
  return values;
}

std::string one_line_at_a_time(const std::vector<double>& values) {
  std::string text;
  for (double value : values) text += console::format_value(value) + "\n";
  return console_test::in_text_mode(text);
}

// What reaches the output once the listing has been written, before the
// writer ends: the listing leaves nothing behind in its buffer.
std::string listing_of(const std::vector<double>& values) {
  console_test::CapturedOutput sink;
  EXPECT_TRUE(sink.ready());
  if (!sink.ready()) return {};
  console::ConsoleWriter out(sink.channel());
  grabtest::write_listing(out, values.data(), values.size());
  return sink.contents();
}

class ListingWriterTest : public testing::TestWithParam<std::size_t> {};

TEST_P(ListingWriterTest, GivesTheBytesOfOneLineAfterAnother) {
  const std::vector<double> values = values_of_mixed_length(GetParam());
  EXPECT_EQ(listing_of(values), one_line_at_a_time(values));
}

// Nothing, one line, and listings that fill the buffer once and many times.
INSTANTIATE_TEST_SUITE_P(Counts, ListingWriterTest,
                         testing::Values(0, 1, console::ConsoleWriter::kBufferSize / 8,
                                         console::ConsoleWriter::kBufferSize,
                                         5 * console::ConsoleWriter::kBufferSize + 7));

#ifndef _WIN32
// Each piece the writer hands on reaches the output in one write: through a
// socket that keeps every write a message of its own, the listing arrives as
// pieces of a full buffer, less than one line short, and a last piece.
TEST(ListingWriter, HandsOnEachPieceInOneWrite) {
  constexpr std::size_t kPiece = console::ConsoleWriter::kBufferSize;
  constexpr std::size_t kLineMax = console::kValueTextMax + 1;
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  std::vector<std::size_t> messages;
  std::string received;
  std::thread reader([&] {
    // One byte more than a piece: a longer message would show as too long.
    std::vector<char> message(kPiece + 1);
    ssize_t n;
    while ((n = recv(ends[1], message.data(), message.size(), 0)) > 0) {
      messages.push_back(static_cast<std::size_t>(n));
      received.append(message.data(), static_cast<std::size_t>(n));
    }
  });
  const std::vector<double> values = values_of_mixed_length(kPiece / 2);
  {
    console::ConsoleWriter out{console::OutputChannel(ends[0])};
    grabtest::write_listing(out, values.data(), values.size());
  }
  shutdown(ends[0], SHUT_WR);
  reader.join();
  close(ends[0]);
  close(ends[1]);

  EXPECT_EQ(received, one_line_at_a_time(values));
  ASSERT_GT(messages.size(), 2u);
  for (std::size_t k = 0; k < messages.size(); ++k) {
    EXPECT_LE(messages[k], kPiece) << "write " << k;
    if (k + 1 < messages.size()) {
      EXPECT_GT(messages[k], kPiece - kLineMax) << "write " << k;
    }
  }
}
#endif

}  // namespace
