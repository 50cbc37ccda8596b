// Fault sweep over the exported VoltBurst: every driver call of the
// acquisition procedure in turn gets an error and a warning forced on it
// (NISIM_FAIL); the error-text fetch, which runs only after another call's
// status, gets its fault on top of an error or a warning of each of the
// other calls. Whatever the fault, the calls follow the record's merge rule,
// every task created is cleared exactly once, an error and only an error
// ends in the report on standard error, VoltBurstResult then gives the
// record's status and text, and the caller's guard-filled array receives the
// samples read and nothing beyond its `len`.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fault_kinds.h"
#include "simulated_driver.h"
#include "simulated_waveform.h"
#include "texts.h"
#include "wavegrab.h"

namespace {

using sweep::FaultKind;
using wavegrab_test::TraceCall;

using namespace wavegrab_test::procedure_calls;

// Statuses the stand-in never gives of its own.
constexpr int kError = -200555;
constexpr int kWarning = 200555;

constexpr double kRate = 1000.0;
constexpr int kCount = 100;
// A caller's room below and above what the acquisition delivers.
const int kLens[] = {kCount * 2 / 5, kCount * 8 / 5};
// No sample of a ±5 V channel can take this value.
constexpr double kGuard = -1234.5;
// Elements past `len` that must keep their contents too.
constexpr int kSlack = 8;

struct Fault {
  const char* function;
  FaultKind kind;
  int status() const { return kind == FaultKind::kError ? kError : kWarning; }
};

// A fault (and the status the fetched text then describes) with what the
// procedure must do under it: the calls, in order, with the statuses they
// return; the step whose status the record ends with (null: none); whether
// that status is an error and so reported; the samples the read delivers.
struct Combination {
  Fault fault;
  std::optional<Fault> under;
  std::vector<std::pair<std::string, int>> calls;
  const char* result_by;
  bool reported;
  int samples;
};

// The merge rule: an error replaces anything but an earlier error, a warning
// only an empty record; each replacement fetches the driver's text.
const Combination kCombinations[] = {
    {{kCreate, FaultKind::kError},
     std::nullopt,
     {{kCreate, kError}, {kErrorText, 0}},
     kCreate,
     true,
     0},
    {{kChannel, FaultKind::kError},
     std::nullopt,
     {{kCreate, 0}, {kChannel, kError}, {kErrorText, 0}, {kClear, 0}},
     kChannel,
     true,
     0},
    {{kTiming, FaultKind::kError},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, kError}, {kErrorText, 0}, {kClear, 0}},
     kTiming,
     true,
     0},
    {{kRead, FaultKind::kError},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, 0}, {kRead, kError}, {kErrorText, 0}, {kClear, 0}},
     kRead,
     true,
     0},
    {{kClear, FaultKind::kError},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, 0}, {kRead, 0}, {kClear, kError}, {kErrorText, 0}},
     kClear,
     true,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kCreate, FaultKind::kError},
     {{kCreate, kError}, {kErrorText, kError}},
     kCreate,
     true,
     0},
    {{kErrorText, FaultKind::kError},
     Fault{kCreate, FaultKind::kWarning},
     {{kCreate, kWarning},
      {kErrorText, kError},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, 0}},
     kCreate,
     false,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kChannel, FaultKind::kError},
     {{kCreate, 0}, {kChannel, kError}, {kErrorText, kError}, {kClear, 0}},
     kChannel,
     true,
     0},
    {{kErrorText, FaultKind::kError},
     Fault{kChannel, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, kWarning},
      {kErrorText, kError},
      {kTiming, 0},
      {kRead, 0},
      {kClear, 0}},
     kChannel,
     false,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kTiming, FaultKind::kError},
     {{kCreate, 0}, {kChannel, 0}, {kTiming, kError}, {kErrorText, kError}, {kClear, 0}},
     kTiming,
     true,
     0},
    {{kErrorText, FaultKind::kError},
     Fault{kTiming, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, kWarning},
      {kErrorText, kError},
      {kRead, 0},
      {kClear, 0}},
     kTiming,
     false,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kRead, FaultKind::kError},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, kError},
      {kErrorText, kError},
      {kClear, 0}},
     kRead,
     true,
     0},
    {{kErrorText, FaultKind::kError},
     Fault{kRead, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, kWarning},
      {kErrorText, kError},
      {kClear, 0}},
     kRead,
     false,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kClear, FaultKind::kError},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, kError},
      {kErrorText, kError}},
     kClear,
     true,
     kCount},
    {{kErrorText, FaultKind::kError},
     Fault{kClear, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, kWarning},
      {kErrorText, kError}},
     kClear,
     false,
     kCount},
    {{kCreate, FaultKind::kWarning},
     std::nullopt,
     {{kCreate, kWarning}, {kErrorText, 0}, {kChannel, 0}, {kTiming, 0}, {kRead, 0}, {kClear, 0}},
     kCreate,
     false,
     kCount},
    {{kChannel, FaultKind::kWarning},
     std::nullopt,
     {{kCreate, 0}, {kChannel, kWarning}, {kErrorText, 0}, {kTiming, 0}, {kRead, 0}, {kClear, 0}},
     kChannel,
     false,
     kCount},
    {{kTiming, FaultKind::kWarning},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, kWarning}, {kErrorText, 0}, {kRead, 0}, {kClear, 0}},
     kTiming,
     false,
     kCount},
    {{kRead, FaultKind::kWarning},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, 0}, {kRead, kWarning}, {kErrorText, 0}, {kClear, 0}},
     kRead,
     false,
     kCount},
    {{kClear, FaultKind::kWarning},
     std::nullopt,
     {{kCreate, 0}, {kChannel, 0}, {kTiming, 0}, {kRead, 0}, {kClear, kWarning}, {kErrorText, 0}},
     kClear,
     false,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kCreate, FaultKind::kError},
     {{kCreate, kError}, {kErrorText, kWarning}},
     kCreate,
     true,
     0},
    {{kErrorText, FaultKind::kWarning},
     Fault{kCreate, FaultKind::kWarning},
     {{kCreate, kWarning},
      {kErrorText, kWarning},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, 0}},
     kCreate,
     false,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kChannel, FaultKind::kError},
     {{kCreate, 0}, {kChannel, kError}, {kErrorText, kWarning}, {kClear, 0}},
     kChannel,
     true,
     0},
    {{kErrorText, FaultKind::kWarning},
     Fault{kChannel, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, kWarning},
      {kErrorText, kWarning},
      {kTiming, 0},
      {kRead, 0},
      {kClear, 0}},
     kChannel,
     false,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kTiming, FaultKind::kError},
     {{kCreate, 0}, {kChannel, 0}, {kTiming, kError}, {kErrorText, kWarning}, {kClear, 0}},
     kTiming,
     true,
     0},
    {{kErrorText, FaultKind::kWarning},
     Fault{kTiming, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, kWarning},
      {kErrorText, kWarning},
      {kRead, 0},
      {kClear, 0}},
     kTiming,
     false,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kRead, FaultKind::kError},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, kError},
      {kErrorText, kWarning},
      {kClear, 0}},
     kRead,
     true,
     0},
    {{kErrorText, FaultKind::kWarning},
     Fault{kRead, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, kWarning},
      {kErrorText, kWarning},
      {kClear, 0}},
     kRead,
     false,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kClear, FaultKind::kError},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, kError},
      {kErrorText, kWarning}},
     kClear,
     true,
     kCount},
    {{kErrorText, FaultKind::kWarning},
     Fault{kClear, FaultKind::kWarning},
     {{kCreate, 0},
      {kChannel, 0},
      {kTiming, 0},
      {kRead, 0},
      {kClear, kWarning},
      {kErrorText, kWarning}},
     kClear,
     false,
     kCount},
};

struct SweepCase {
  Combination expected;
  int len;

  int forced(const char* function) const {
    if (expected.fault.function == std::string(function)) return expected.fault.status();
    if (expected.under && expected.under->function == std::string(function))
      return expected.under->status();
    return 0;
  }
  std::string fail_setting() const {
    const Fault& fault = expected.fault;
    std::string text = std::string(fault.function) + "=" + std::to_string(fault.status());
    if (expected.under) {
      text += "," + std::string(expected.under->function) + "=" +
              std::to_string(expected.under->status());
    }
    return text;
  }
  std::string name() const {
    const Fault& fault = expected.fault;
    std::string text = std::string(fault.function) + "_" + sweep::kind_name(fault.kind);
    if (expected.under) {
      text += "_after_" + std::string(expected.under->function) + "_" +
              sweep::kind_name(expected.under->kind);
    }
    return text + "_len" + std::to_string(len);
  }
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name(); }

std::vector<SweepCase> all_cases() {
  std::vector<SweepCase> cases;
  for (int len : kLens) {
    for (const Combination& combination : kCombinations) cases.push_back({combination, len});
  }
  return cases;
}

class WavegrabSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WavegrabSweep, FollowsTheRecordAndWritesOnlyWhatFits) {
  const SweepCase& c = GetParam();
  const std::string fail = c.fail_setting();
  wavegrab_test::SimulatedAcquisitionDriver driver(
      wavegrab_test::Variables{{"NISIM_FAIL", fail.c_str()}});
  std::vector<double> array(static_cast<std::size_t>(c.len + kSlack), kGuard);

  ::testing::internal::CaptureStderr();
  VoltBurst(kRate, kCount, array.data(), c.len);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  const Combination& expected = c.expected;
  const std::vector<TraceCall> calls = driver.calls();
  std::vector<std::pair<std::string, int>> seen;
  for (const TraceCall& call : calls)
    seen.emplace_back(call.function, static_cast<int>(call.status));
  EXPECT_EQ(seen, expected.calls);
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));

  const int copied = std::min(expected.samples, c.len);
  for (std::size_t k = 0; k < array.size(); ++k) {
    const double value =
        static_cast<int>(k) < copied ? nisim::simulated_sample(0, k, kRate, -5.0, 5.0) : kGuard;
    ASSERT_EQ(array[k], value) << "element " << k;
  }

  char source[4096];
  const int result = VoltBurstResult(source, sizeof source);
  const int recorded = expected.result_by == nullptr ? 0 : c.forced(expected.result_by);
  EXPECT_EQ(result, recorded);
  if (expected.result_by == nullptr) {
    EXPECT_STREQ(source, "");
  } else {
    EXPECT_EQ(std::string(source).rfind(std::string(expected.result_by) + ": ", 0), 0u) << source;
    const bool fetched = c.forced(kErrorText) >= 0;
    const std::string account =
        "NISIM_FAIL Entry: " + std::string(expected.result_by) + "=" + std::to_string(recorded);
    EXPECT_EQ(std::string(source).find(account) != std::string::npos, fetched) << source;
  }

  if (!expected.reported) {
    EXPECT_EQ(errors, "");
    return;
  }
  const std::string first_line =
      console::text::kAcquisitionErrorHeading + std::to_string(recorded) + "\n";
  EXPECT_EQ(errors.rfind(first_line, 0), 0u) << errors;
  EXPECT_EQ(errors.back(), '\n') << errors;
  // The caller can read what the report showed.
  EXPECT_EQ(errors, first_line + source + "\n");
  // The text is the driver's account of the recorded error, fetched right
  // after it; a fetch that failed leaves none.
  const std::string account =
      "NISIM_FAIL Entry: " + std::string(expected.result_by) + "=" + std::to_string(recorded);
  const bool fetched = c.forced(kErrorText) >= 0;
  EXPECT_EQ(errors.find(account) != std::string::npos, fetched) << errors;
  if (!fetched) {
    EXPECT_EQ(errors.find("NISIM_FAIL"), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WavegrabSweep, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
