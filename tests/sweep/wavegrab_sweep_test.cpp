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

using wavegrab_test::kChannel;
using wavegrab_test::kClear;
using wavegrab_test::kCreate;
using wavegrab_test::kErrorText;
using wavegrab_test::kRead;
using wavegrab_test::kTiming;
// The procedure's chain, in its order; the error-text fetch serves them all.
const char* const kSteps[] = {kCreate, kChannel, kTiming, kRead, kClear};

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

struct SweepCase {
  Fault fault;
  std::optional<Fault> under;  // the status the fetched text then describes
  int len;

  int forced(const char* function) const {
    if (fault.function == std::string(function)) return fault.status();
    if (under && under->function == std::string(function)) return under->status();
    return 0;
  }
  std::string fail_setting() const {
    std::string text = std::string(fault.function) + "=" + std::to_string(fault.status());
    if (under) text += "," + std::string(under->function) + "=" + std::to_string(under->status());
    return text;
  }
  std::string name() const {
    std::string text = std::string(fault.function) + "_" + sweep::kind_name(fault.kind);
    if (under)
      text += "_after_" + std::string(under->function) + "_" + sweep::kind_name(under->kind);
    return text + "_len" + std::to_string(len);
  }
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name(); }

std::vector<SweepCase> all_cases() {
  std::vector<SweepCase> cases;
  for (int len : kLens) {
    for (FaultKind kind : sweep::kFaultKinds) {
      for (const char* step : kSteps) cases.push_back({{step, kind}, std::nullopt, len});
      for (const char* step : kSteps) {
        for (FaultKind under : sweep::kFaultKinds) {
          cases.push_back({{kErrorText, kind}, Fault{step, under}, len});
        }
      }
    }
  }
  return cases;
}

// What the procedure must do with these statuses: the calls, in order, with
// the statuses they return, the code the report shows (0: no report), the
// status the record ends with (an error or a warning) and the samples the
// read delivers.
struct Expected {
  std::vector<std::pair<std::string, int>> calls;
  int reported = 0;
  const char* reported_by = nullptr;
  int result = 0;
  const char* result_by = nullptr;
  int samples = 0;
};

Expected expected_for(const SweepCase& c) {
  Expected e;
  bool error = false;
  int code = 0;
  const auto step = [&](const char* function) {
    const int status = c.forced(function);
    e.calls.emplace_back(function, status);
    // The merge rule: an error replaces anything but an earlier error, a
    // warning only an empty record; each replacement fetches the driver's text.
    const bool replaces = status < 0 ? !error : status > 0 && code == 0;
    if (!replaces) return;
    e.calls.emplace_back(kErrorText, c.forced(kErrorText));
    error = status < 0;
    code = status;
    e.result = status;
    e.result_by = function;
    if (error) e.reported_by = function;
  };
  step(kCreate);
  const bool task = c.forced(kCreate) >= 0;
  if (!error) step(kChannel);
  if (!error) step(kTiming);
  if (!error) {
    step(kRead);
    if (c.forced(kRead) >= 0) e.samples = kCount;
  }
  if (task) step(kClear);
  if (error) e.reported = code;
  return e;
}

class WavegrabSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WavegrabSweep, FollowsTheRecordAndWritesOnlyWhatFits) {
  const SweepCase& c = GetParam();
  const std::string fail = c.fail_setting();
  wavegrab_test::SimulatedDriver driver(wavegrab_test::Variables{{"NISIM_FAIL", fail.c_str()}});
  std::vector<double> array(static_cast<std::size_t>(c.len + kSlack), kGuard);

  ::testing::internal::CaptureStderr();
  VoltBurst(kRate, kCount, array.data(), c.len);
  const std::string errors = ::testing::internal::GetCapturedStderr();

  const Expected expected = expected_for(c);
  const std::vector<TraceCall> calls = driver.calls();
  std::vector<std::pair<std::string, int>> seen;
  for (const TraceCall& call : calls) seen.emplace_back(call.function, call.status);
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
  EXPECT_EQ(result, expected.result);
  if (expected.result_by == nullptr) {
    EXPECT_STREQ(source, "");
  } else {
    EXPECT_EQ(std::string(source).rfind(std::string(expected.result_by) + ": ", 0), 0u) << source;
    const bool fetched = c.forced(kErrorText) >= 0;
    const std::string account = "NISIM_FAIL Entry: " + std::string(expected.result_by) + "=" +
                                std::to_string(expected.result);
    EXPECT_EQ(std::string(source).find(account) != std::string::npos, fetched) << source;
  }

  if (expected.reported == 0) {
    EXPECT_EQ(errors, "");
    return;
  }
  const std::string first_line =
      console::text::kAcquisitionErrorHeading + std::to_string(expected.reported) + "\n";
  EXPECT_EQ(errors.rfind(first_line, 0), 0u) << errors;
  EXPECT_EQ(errors.back(), '\n') << errors;
  // The caller can read what the report showed.
  EXPECT_EQ(errors, first_line + source + "\n");
  // The text is the driver's account of the recorded error, fetched right
  // after it; a fetch that failed leaves none.
  const std::string account = "NISIM_FAIL Entry: " + std::string(expected.reported_by) + "=" +
                              std::to_string(expected.reported);
  const bool fetched = c.forced(kErrorText) >= 0;
  EXPECT_EQ(errors.find(account) != std::string::npos, fetched) << errors;
  if (!fetched) {
    EXPECT_EQ(errors.find("NISIM_FAIL"), std::string::npos) << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WavegrabSweep, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
