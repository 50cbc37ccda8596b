// The error record's merge rule and the report's text.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "shared/texts.h"
#include "wavegrab/procedure/error_record.h"
#include "wavegrab/procedure/error_report.h"

namespace {

// A code of 0 leaves the record as constructed, so the cases marked empty start from a record with
// an empty source. Any other code is written through fill, which gives the source "Earlier:
// before".
wavegrab::ErrorRecord record_holding(int code) {
  wavegrab::ErrorRecord record;
  if (code != 0) wavegrab::fill(record, code, "Earlier", "before");
  return record;
}

struct MergeCase {
  const char* name;
  int before;  // the record's code: 0 empty, positive a warning, negative an error
  int status;  // what the step returned
  // Whether the step's status is expected to take the record over. An error does so unless an
  // error is already held, a warning only when the record is empty, and a success never.
  bool replaced;
};

const MergeCase kMergeCases[] = {
    {"success_leaves_an_empty_record", 0, 0, false},
    {"success_leaves_a_warning", 200013, 0, false},
    {"success_leaves_an_error", -200279, 0, false},
    {"error_replaces_an_empty_record", 0, -200279, true},
    {"error_replaces_a_warning", 200013, -200279, true},
    {"first_error_stays", -200279, -200088, false},
    {"warning_fills_an_empty_record", 0, 200013, true},
    {"first_warning_stays", 200013, 200011, false},
    {"warning_leaves_an_error", -200279, 200013, false},
};

// Test names in failure messages rather than the bytes of the case.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeRule : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRule, ReplacesOnlyAsTheRuleSays) {
  const MergeCase& c = GetParam();
  wavegrab::ErrorRecord record = record_holding(c.before);
  // replaces only decides and fill only writes, so the two are paired here. The different
  // operation names and texts let the source show which status won.
  if (wavegrab::replaces(record, c.status)) wavegrab::fill(record, c.status, "Step", "text");

  // With before 200013 and status -200279, replaced is true: the code becomes -200279, the error
  // flag is set and the source reads "Step: text". With 200013 and then 200011, the code stays
  // 200013, the flag stays clear and the source remains "Earlier: before".
  const int code = c.replaced ? c.status : c.before;
  EXPECT_EQ(record.code, code);
  EXPECT_EQ(record.status, code < 0);
  const std::string source = code == 0 ? "" : c.replaced ? "Step: text" : "Earlier: before";
  EXPECT_EQ(std::string(record.source), source);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, MergeRule, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavegrabReport, HeadingWithTheCodeThenTheSource) {
  wavegrab::ErrorRecord record;
  wavegrab::fill(record, -200284, "DAQmxReadAnalogF64", "Some or all samples not yet acquired.");
  char buffer[wavegrab::kReportTextSize];

  EXPECT_EQ(wavegrab::compose_report(record, buffer),
            std::string(kit::text::kAcquisitionErrorHeading) +
                "-200284\nDAQmxReadAnalogF64: Some or all samples not yet acquired.\n");
}

// A driver text as long as the record holds is cut short, never overrun.
TEST(WavegrabReport, LongestSourceStaysInsideTheBuffer) {
  wavegrab::ErrorRecord record;
  const std::string description(wavegrab::kSourceSize, 'x');
  wavegrab::fill(record, -1, "Op", description.c_str());
  // The description alone is kSourceSize characters and "Op: " comes before it, so the text cannot
  // fit. It must fill the array up to its last byte, which holds the terminator.
  EXPECT_EQ(std::strlen(record.source), wavegrab::kSourceSize - 1);
  char buffer[wavegrab::kReportTextSize];

  const std::string_view text = wavegrab::compose_report(record, buffer);
  EXPECT_LE(text.size(), sizeof buffer - 1);
  // The 3 is the length of "-1\n", so heading and code are compared whole and the cut source is
  // left out.
  EXPECT_EQ(text.substr(0, std::strlen(kit::text::kAcquisitionErrorHeading) + 3),
            std::string(kit::text::kAcquisitionErrorHeading) + "-1\n");
  // The closing newline must survive even the longest source, so the report buffer needs room for
  // it beyond heading, code and source.
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
