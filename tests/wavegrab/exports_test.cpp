// The exported VoltBurst on the stand-in driver: the copy-out rule, element by
// element against the simulated waveform and the guard, the error report on
// standard error, and VoltBurstResult's status and text after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "shared/texts.h"
#include "standins/nicaiu/simulated_waveform.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"
#include "wavegrab/procedure/kit_codes.h"

namespace {

using wavegrab_test::SimulatedAcquisitionDriver;
using wavegrab_test::Variables;

// No sample of a ±5 V channel can take this value.
constexpr double kGuard = -1234.5;
// Elements past `len` that must keep their contents too.
constexpr int kSlack = 8;

struct CopyOutCase {
  const char* name;
  Variables variables;
  double rate;
  int count;
  bool null_array;
  int len;
  int written;    // elements 0 to written - 1 carry the samples
  bool reported;  // the acquisition fails and its report reaches standard error
};

const CopyOutCase kCopyOutCases[] = {
    {"len_equal_to_the_count", {}, 1000.0, 100, false, 100, 100, false},
    {"len_below_the_count", {}, 1000.0, 100, false, 10, 10, false},
    {"len_above_the_count", {}, 1000.0, 100, false, 250, 100, false},
    {"len_zero", {}, 1000.0, 100, false, 0, 0, false},
    {"len_negative", {}, 1000.0, 100, false, -5, 0, false},
    {"null_array", {}, 1000.0, 100, true, 100, 0, false},
    {"no_samples", {{"NISIM_DEVICES", ""}}, 1000.0, 100, false, 100, 0, true},
    {"partial_samples", {{"NISIM_SHORT_READ", "40"}}, 1000.0, 100, false, 100, 40, false},
    // 10 s at 50 per second deliver far more than 100 before the time-out.
    {"samples_of_a_timed_out_read", {}, 50.0, 1000, false, 100, 100, true},
};

// Test names in failure messages rather than the bytes of the case.
void PrintTo(const CopyOutCase& c, std::ostream* os) { *os << c.name; }

class CopyOut : public ::testing::TestWithParam<CopyOutCase> {};

TEST_P(CopyOut, WritesExactlyTheSamplesThatFit) {
  const CopyOutCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  std::vector<double> array(static_cast<std::size_t>(std::max(c.len, 0) + kSlack), kGuard);

  ::testing::internal::CaptureStderr();
  VoltBurst(c.rate, c.count, c.null_array ? nullptr : array.data(), c.len);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  for (std::size_t i = 0; i < array.size(); ++i) {
    const double expected =
        static_cast<int>(i) < c.written ? nisim::simulated_sample(0, i, c.rate, -5.0, 5.0) : kGuard;
    ASSERT_EQ(array[i], expected) << "element " << i;
  }
  // The acquisition runs whatever the array: its task is created, read and cleared.
  const auto functions = wavegrab_test::functions_of(driver.calls());
  EXPECT_NE(std::find(functions.begin(), functions.end(), "DAQmxCreateTask"), functions.end());
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(driver.calls()));

  if (c.reported) {
    EXPECT_EQ(errors.rfind(kit::text::kAcquisitionErrorHeading, 0), 0u) << errors;
  } else {
    EXPECT_EQ(errors, "");
  }
  // An error for a reported call, nothing (no warning here) for the others.
  char source[4096];
  const std::int32_t result = VoltBurstResult(source, sizeof source);
  EXPECT_EQ(result < 0, c.reported) << result;
  if (!c.reported) {
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(source, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, CopyOut, ::testing::ValuesIn(kCopyOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The report names the code and the failing operation with the driver's text.
TEST(WavegrabExportReport, CarriesCodeAndSource) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxCfgSampClkTiming=-200077"}});
  ::testing::internal::CaptureStderr();
  VoltBurst(1000.0, 100, nullptr, 0);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  const std::string first_line = std::string(kit::text::kAcquisitionErrorHeading) + "-200077\n";
  EXPECT_EQ(errors.rfind(first_line + "DAQmxCfgSampClkTiming: ", 0), 0u) << errors;
  EXPECT_EQ(errors.back(), '\n');
}

#if SIZE_MAX == UINT32_MAX
// On 32-bit Windows these counts' output exceeds the largest object (the
// first) or the address space (the second): the kit's own error, reported,
// the task cleared, and nothing written.
TEST(WavegrabExportReport, OutputBeyondTheLargestObject) {
  for (const std::int32_t count : {300'000'000, INT32_MAX}) {
    SimulatedAcquisitionDriver driver;
    std::vector<double> array(kSlack, kGuard);
    ::testing::internal::CaptureStderr();
    VoltBurst(1000.0, count, array.data(), kSlack);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    const std::string report = std::string(kit::text::kAcquisitionErrorHeading) +
                               std::to_string(wavegrab::kOutOfMemory) + "\nWavegrab: ";
    EXPECT_EQ(errors.rfind(report, 0), 0u) << count << ": " << errors;
    EXPECT_EQ(array, std::vector<double>(kSlack, kGuard)) << count;
    const auto functions = wavegrab_test::functions_of(driver.calls());
    EXPECT_EQ(std::find(functions.begin(), functions.end(), "DAQmxReadAnalogF64"), functions.end())
        << count;
    EXPECT_TRUE(wavegrab_test::every_task_cleared_once(driver.calls())) << count;
  }
}
#endif

// VoltBurstResult writes its text as LVDLLStatus does: at most `sourceLen`
// bytes, cut short and NUL-terminated, nothing for no room or no buffer; the
// status is the same whatever the buffer.
struct ResultTextCase {
  const char* name;
  bool null_buffer;
  std::int32_t source_len;
};

const ResultTextCase kResultTextCases[] = {
    {"whole_text", false, 4096}, {"small", false, 8},          {"one_byte", false, 1},
    {"no_room", false, 0},       {"negative_room", false, -4}, {"null_buffer", true, 4096},
};

void PrintTo(const ResultTextCase& c, std::ostream* os) { *os << c.name; }

class ResultText : public ::testing::TestWithParam<ResultTextCase> {};

TEST_P(ResultText, CutShortAndTerminatedWithinTheRoomGiven) {
  const ResultTextCase& c = GetParam();
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxCfgSampClkTiming=-200077"}});
  ::testing::internal::CaptureStderr();
  VoltBurst(1000.0, 100, nullptr, 0);
  ::testing::internal::GetCapturedStderr();

  char whole[4096];
  ASSERT_EQ(VoltBurstResult(whole, sizeof whole), -200077);
  const std::string full = whole;
  ASSERT_EQ(full.rfind("DAQmxCfgSampClkTiming: ", 0), 0u) << full;

  constexpr char kTextGuard = '\x55';
  std::vector<char> buffer(full.size() + 16, kTextGuard);
  EXPECT_EQ(VoltBurstResult(c.null_buffer ? nullptr : buffer.data(), c.source_len), -200077);

  std::vector<char> expected(buffer.size(), kTextGuard);
  if (!c.null_buffer && c.source_len > 0) {
    const std::size_t kept = std::min(full.size(), static_cast<std::size_t>(c.source_len) - 1);
    std::copy_n(full.begin(), kept, expected.begin());
    expected[kept] = '\0';
  }
  EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, ResultText, ::testing::ValuesIn(kResultTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A later call's result replaces the earlier one: an error, then a warning,
// then a success.
TEST(WavegrabExportResult, EachCallReplacesTheLast) {
  char source[4096];
  {
    SimulatedAcquisitionDriver driver({{"NISIM_DEVICES", ""}});
    ::testing::internal::CaptureStderr();
    VoltBurst(1000.0, 10, nullptr, 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_LT(VoltBurstResult(source, sizeof source), 0);
    EXPECT_EQ(std::string(source).rfind("DAQmxCreateAIVoltageChan: ", 0), 0u) << source;
  }
  {
    SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxClearTask=200013"}});
    VoltBurst(1000.0, 10, nullptr, 0);
    EXPECT_EQ(VoltBurstResult(source, sizeof source), 200013);
    EXPECT_EQ(std::string(source).rfind("DAQmxClearTask: ", 0), 0u) << source;
  }
  SimulatedAcquisitionDriver driver;
  VoltBurst(1000.0, 10, nullptr, 0);
  EXPECT_EQ(VoltBurstResult(source, sizeof source), 0);
  EXPECT_STREQ(source, "");
}

TEST(WavegrabExportStatus, ReadyBesideTheDriver) {
  void* module = nullptr;
  char text[64] = {};
  EXPECT_EQ(LVDLLStatus(text, sizeof text, &module), 0) << text;
  EXPECT_NE(module, nullptr);
}

}  // namespace
