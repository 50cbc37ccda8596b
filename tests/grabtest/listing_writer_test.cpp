// The listing through its large buffer must give exactly the bytes of one
// value and one line end after another, also where the buffer fills up and
// is handed on in the middle of the listing.
#include "listing_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "value_format.h"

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
  return text;
}

std::string listing_of(const std::vector<double>& values) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return {};
  grabtest::write_listing(file, values.data(), values.size());
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

class ListingWriterTest : public testing::TestWithParam<std::size_t> {};

TEST_P(ListingWriterTest, GivesTheBytesOfOneLineAfterAnother) {
  const std::vector<double> values = values_of_mixed_length(GetParam());
  EXPECT_EQ(listing_of(values), one_line_at_a_time(values));
}

// Nothing, one line, and listings that fill the buffer once and many times.
INSTANTIATE_TEST_SUITE_P(Counts, ListingWriterTest,
                         testing::Values(0, 1, grabtest::kListingBufferSize / 8,
                                         grabtest::kListingBufferSize,
                                         5 * grabtest::kListingBufferSize + 7));

}  // namespace
