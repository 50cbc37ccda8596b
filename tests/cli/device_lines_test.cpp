// The device list as the tool shows it, and the text helpers it uses.
#include "cli/device_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/text_parts.h"
#include "cli/text_sink.h"

namespace {

TEST(DeviceLinesTest, AlignsNameAndProductAndSummarisesTheChannels) {
  EXPECT_EQ(cli::device_lines("Dev1\tSimulated DAQ\t250000\tDev1/ai0, Dev1/ai1, Dev1/ai2\n"
                              "Lab7\tUSB-6009\t48000.5\tLab7/ai0\n"
                              "X\tPCI\t1e+06\t\n"),
            "Dev1  Simulated DAQ  3 analog inputs (Dev1/ai0 to Dev1/ai2), up to 250000 S/s\n"
            "Lab7  USB-6009       1 analog input (Lab7/ai0), up to 48000.5 S/s\n"
            "X     PCI            no analog inputs, up to 1e+06 S/s\n");
}

TEST(DeviceLinesTest, NoDevicesNoLines) {
  EXPECT_EQ(cli::device_lines(""), "");
  EXPECT_EQ(cli::device_lines("\n"), "");
}

TEST(TextPartsTest, SplitsAtEverySeparator) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(cli::split_text("a, b, c", ", "), (Parts{"a", "b", "c"}));
  EXPECT_EQ(cli::split_text("a,b", ", "), (Parts{"a,b"}));
  EXPECT_EQ(cli::split_text("", "\t"), (Parts{""}));
  EXPECT_EQ(cli::split_text("a\t\tb\t", "\t"), (Parts{"a", "", "b", ""}));
}

class Recorded : public cli::TextSink {
 public:
  void write(std::string_view text) override { written += text; }
  std::string written;
};

TEST(TextPartsTest, ReportIsOneMessageWithOneLineEnd) {
  Recorded errors;
  cli::report(errors, "DAQmxStartTask: Requested value\nStatus Code: -200077\n\n");
  cli::report(errors, "plain");
  EXPECT_EQ(errors.written,
            "voltkit: DAQmxStartTask: Requested value\nStatus Code: -200077\n"
            "voltkit: plain\n");
}

}  // namespace
