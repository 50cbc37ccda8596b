// The listing through its large buffer must give exactly the bytes of one
// value and one line end after another, also where the buffer fills up and
// is handed on in the middle of the listing.
#include "grabtest/listing_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
