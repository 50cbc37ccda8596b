// The CSV: its header from the channel names, one row per scan with the time
// i / rate, values that read back exactly, the platform's line ends.
#include "cli/csv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/output_file.h"
#include "tests/cli/voltkit_test_files.h"

namespace {

using voltkit_test::file_bytes;
using voltkit_test::fresh_path;
using voltkit_test::platform_lines;

// Writes the header and the pieces, each followed by a flush, and returns
// the file's bytes.
std::string csv_of(double rate, const std::vector<std::string>& names,
                   const std::vector<std::vector<double>>& pieces) {
  const std::string path = fresh_path("csv");
  {
    cli::OutputFile file(path);
    EXPECT_TRUE(file.is_open()) << file.reason();
    cli::CsvWriter csv(file, rate, names.size());
    csv.write_header(names);
    for (const auto& piece : pieces) {
      csv.write_scans(piece.data(), piece.size() / names.size());
      EXPECT_TRUE(file.flush());
    }
    EXPECT_TRUE(file.close());
  }
  const std::string bytes = file_bytes(path);
  std::remove(path.c_str());
  return bytes;
}

TEST(CsvWriterTest, WritesHeaderAndRowsWithTheTimeOfEachScan) {
  EXPECT_EQ(csv_of(1000.0, {"Dev1/ai0", "Dev1/ai1"}, {{0.5, -0.25, 1.0 / 3.0, 2.0}, {-0.0, 1e-05}}),
            platform_lines("time_s,Dev1/ai0,Dev1/ai1\n"
                           "0,0.5,-0.25\n"
                           "0.001,0.3333333333333333,2\n"
                           "0.002,-0,1e-05\n"));
}

TEST(CsvWriterTest, HeaderAloneForARunWithoutScans) {
  EXPECT_EQ(csv_of(10.0, {"Dev1/ai0"}, {}), platform_lines("time_s,Dev1/ai0\n"));
}

TEST(CsvWriterTest, QuotesHeaderFieldsThatNeedIt) {
  EXPECT_EQ(cli::csv_field("Dev1/ai0"), "Dev1/ai0");
  EXPECT_EQ(cli::csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(cli::csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(cli::csv_field("two\nlines"), "\"two\nlines\"");
}

// Many rows across pieces and buffer boundaries: every field reads back as
// the double written, and the times are i / rate exactly.
TEST(CsvWriterTest, EveryValueReadsBackAcrossPiecesAndBuffers) {
  const double rate = 3.0;  // times like 1/3 need all their digits
  const std::size_t channels = 4;
  std::vector<std::vector<double>> pieces;
  std::vector<double> all;
  for (int p = 0; p < 40; ++p) {
    std::vector<double> piece;
    for (int v = 0; v < 997 * 4; ++v) {
      const double value =
          std::ldexp(static_cast<double>((p * 7919 + v * 104729) % 1000003), -17) - 3.7 + 1e-12 * v;
      piece.push_back(value);
      all.push_back(value);
    }
    pieces.push_back(piece);
  }
  std::istringstream text(csv_of(rate, {"a", "b", "c", "d"}, pieces));
  std::string line;
  std::getline(text, line);
  std::size_t row = 0;
  std::size_t index = 0;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, ',');
    ASSERT_EQ(std::strtod(field.c_str(), nullptr), static_cast<double>(row) / rate) << line;
    for (std::size_t c = 0; c < channels; ++c) {
      ASSERT_TRUE(std::getline(fields, field, ',')) << line;
      ASSERT_EQ(std::strtod(field.c_str(), nullptr), all[index++]) << line;
    }
    ASSERT_FALSE(std::getline(fields, field, ',')) << line;
    ++row;
  }
  EXPECT_EQ(index, all.size());
}

}  // namespace
