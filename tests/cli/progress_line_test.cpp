// The progress line: its text, at most one drawing per tenth of a second,
// redrawn in place over a longer line, cleared at the end.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/text_sink.h"

namespace {

class Recorded : public cli::TextSink {
 public:
  void write(std::string_view text) override { writes += std::string(text) + "|"; }
  std::string writes;
};

TEST(ProgressLineTest, TextHasSamplesPercentElapsedAndExpectedTime) {
  EXPECT_EQ(cli::progress_text(1200, 5000, 1.23, 5.0),
            "1200 of 5000 samples (24%), 1.2 s of 5.0 s");
  EXPECT_EQ(cli::progress_text(0, 2147483647, 0.0, 2147483.647),
            "0 of 2147483647 samples (0%), 0.0 s of 2147483.6 s");
  EXPECT_EQ(cli::progress_text(2147483647, 2147483647, 99.96, 100.0),
            "2147483647 of 2147483647 samples (100%), 100.0 s of 100.0 s");
  // A run without end: what has come and for how long, past any 32-bit count.
  EXPECT_EQ(cli::progress_text(0, 0, 0.0, 0.0), "0 samples, 0.0 s");
  EXPECT_EQ(cli::progress_text(8640000000, 0, 86400.04, 0.0), "8640000000 samples, 86400.0 s");
}

TEST(ProgressLineTest, DrawsAtMostTenTimesASecondAndClears) {
  Recorded terminal;
  cli::ProgressLine line(&terminal, 100, 10.0);
  line.update(0, 0.0);     // drawn
  line.update(5, 0.05);    // too soon
  line.update(10, 0.1);    // drawn
  line.update(100, 0.15);  // too soon
  line.clear();
  line.clear();  // nothing left to clear
  const std::string blank(std::string("10 of 100 samples (10%), 0.1 s of 10.0 s").size(), ' ');
  EXPECT_EQ(terminal.writes,
            "\r0 of 100 samples (0%), 0.0 s of 10.0 s|"
            "\r10 of 100 samples (10%), 0.1 s of 10.0 s|"
            "\r" +
                blank + "\r|");
}

TEST(ProgressLineTest, AShorterLineCoversAllOfTheLongerOne) {
  Recorded terminal;
  cli::ProgressLine line(&terminal, 10, 1.0);
  line.update(10, 12.0);
  line.update(10, 9.5 + 3.0);  // the elapsed time's text is as long
  line.update(1, 20.0);
  EXPECT_EQ(terminal.writes,
            "\r10 of 10 samples (100%), 12.0 s of 1.0 s|"
            "\r10 of 10 samples (100%), 12.5 s of 1.0 s|"
            "\r1 of 10 samples (10%), 20.0 s of 1.0 s  |");
}

}  // namespace
