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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shared/texts.h"
#include "standins/nicaiu/simulated_waveform.h"
#include "tests/sweep/fault_kinds.h"
#include "tests/wavegrab/simulated_driver.h"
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

constexpr FaultKind kErr = FaultKind::kError;
constexpr FaultKind kWarn = FaultKind::kWarning;

struct Fault {
  const char* function;
  FaultKind kind;
  int status() const { return kind == FaultKind::kError ? kError : kWarning; }
};

// A fault (and the status the fetched text then describes) with what the
// procedure must do under it: the calls, in order, each `name`, `name=E`
// (returns kError) or `name=W` (kWarning); the step whose status the record
// ends with (null: none); whether that status is an error and so reported;
// the samples the read delivers.
struct Combination {
  Fault fault;
  std::optional<Fault> under;
  const char* calls;
  const char* result_by;
  bool reported;
  int samples;
};

// The merge rule: an error replaces anything but an earlier error, a warning
// only an empty record; each replacement fetches the driver's text.
const Combination kCombinations[] = {
    {{kCreate, kErr}, std::nullopt, "create=E error_text", kCreate, true, 0},
    {{kChannel, kErr}, std::nullopt, "create channel=E error_text clear", kChannel, true, 0},
    {{kTiming, kErr}, std::nullopt, "create channel timing=E error_text clear", kTiming, true, 0},
    {{kRead, kErr}, std::nullopt, "create channel timing read=E error_text clear", kRead, true, 0},
    {{kClear, kErr},
     std::nullopt,
     "create channel timing read clear=E error_text",
     kClear,
     true,
     kCount},
    {{kErrorText, kErr}, Fault{kCreate, kErr}, "create=E error_text=E", kCreate, true, 0},
    {{kErrorText, kErr},
     Fault{kCreate, kWarn},
     "create=W error_text=E channel timing read clear",
     kCreate,
     false,
     kCount},
    {{kErrorText, kErr},
     Fault{kChannel, kErr},
     "create channel=E error_text=E clear",
     kChannel,
     true,
     0},
    {{kErrorText, kErr},
     Fault{kChannel, kWarn},
     "create channel=W error_text=E timing read clear",
     kChannel,
     false,
     kCount},
    {{kErrorText, kErr},
     Fault{kTiming, kErr},
     "create channel timing=E error_text=E clear",
     kTiming,
     true,
     0},
    {{kErrorText, kErr},
     Fault{kTiming, kWarn},
     "create channel timing=W error_text=E read clear",
     kTiming,
     false,
     kCount},
    {{kErrorText, kErr},
     Fault{kRead, kErr},
     "create channel timing read=E error_text=E clear",
     kRead,
     true,
     0},
    {{kErrorText, kErr},
     Fault{kRead, kWarn},
     "create channel timing read=W error_text=E clear",
     kRead,
     false,
     kCount},
    {{kErrorText, kErr},
     Fault{kClear, kErr},
     "create channel timing read clear=E error_text=E",
     kClear,
     true,
     kCount},
    {{kErrorText, kErr},
     Fault{kClear, kWarn},
     "create channel timing read clear=W error_text=E",
     kClear,
     false,
     kCount},
    {{kCreate, kWarn},
     std::nullopt,
     "create=W error_text channel timing read clear",
     kCreate,
     false,
     kCount},
    {{kChannel, kWarn},
     std::nullopt,
     "create channel=W error_text timing read clear",
     kChannel,
     false,
     kCount},
    {{kTiming, kWarn},
     std::nullopt,
     "create channel timing=W error_text read clear",
     kTiming,
     false,
     kCount},
    {{kRead, kWarn},
     std::nullopt,
     "create channel timing read=W error_text clear",
     kRead,
     false,
     kCount},
    {{kClear, kWarn},
     std::nullopt,
     "create channel timing read clear=W error_text",
     kClear,
     false,
     kCount},
    {{kErrorText, kWarn}, Fault{kCreate, kErr}, "create=E error_text=W", kCreate, true, 0},
    {{kErrorText, kWarn},
     Fault{kCreate, kWarn},
     "create=W error_text=W channel timing read clear",
     kCreate,
     false,
     kCount},
    {{kErrorText, kWarn},
     Fault{kChannel, kErr},
     "create channel=E error_text=W clear",
     kChannel,
     true,
     0},
    {{kErrorText, kWarn},
     Fault{kChannel, kWarn},
     "create channel=W error_text=W timing read clear",
     kChannel,
     false,
     kCount},
    {{kErrorText, kWarn},
     Fault{kTiming, kErr},
     "create channel timing=E error_text=W clear",
     kTiming,
     true,
     0},
    {{kErrorText, kWarn},
     Fault{kTiming, kWarn},
     "create channel timing=W error_text=W read clear",
     kTiming,
     false,
     kCount},
    {{kErrorText, kWarn},
     Fault{kRead, kErr},
     "create channel timing read=E error_text=W clear",
     kRead,
     true,
     0},
    {{kErrorText, kWarn},
     Fault{kRead, kWarn},
     "create channel timing read=W error_text=W clear",
     kRead,
     false,
     kCount},
    {{kErrorText, kWarn},
     Fault{kClear, kErr},
     "create channel timing read clear=E error_text=W",
     kClear,
     true,
     kCount},
    {{kErrorText, kWarn},
     Fault{kClear, kWarn},
     "create channel timing read clear=W error_text=W",
     kClear,
     false,
     kCount},
};

// The calls a row's text names, with their statuses, as the trace shows them.
std::vector<std::pair<std::string, int>> expected_calls(const std::string& text) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"create", kCreate}, {"channel", kChannel},      {"timing", kTiming},
      {"read", kRead},     {"error_text", kErrorText}, {"clear", kClear}};
  std::vector<std::pair<std::string, int>> calls;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const std::string status = equals == std::string::npos ? "" : word.substr(equals + 1);
    const auto known = std::find_if(std::begin(kNames), std::end(kNames),
                                    [&](const auto& entry) { return name == entry.first; });
    if (known == std::end(kNames) || (status != "" && status != "E" && status != "W")) {
      ADD_FAILURE() << "the table names no call " << word;
      continue;
    }
    calls.emplace_back(known->second, status == "E" ? kError : status == "W" ? kWarning : 0);
  }
  return calls;
}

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
  EXPECT_EQ(seen, expected_calls(expected.calls));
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
    // Without the driver's text, its status is told instead.
    if (!fetched) {
      EXPECT_EQ(std::string(source), std::string(expected.result_by) + ": status " +
                                         std::to_string(recorded) + " (the driver gave no text)");
    }
  }

  if (!expected.reported) {
    EXPECT_EQ(errors, "");
    return;
  }
  const std::string first_line =
      kit::text::kAcquisitionErrorHeading + std::to_string(recorded) + "\n";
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
