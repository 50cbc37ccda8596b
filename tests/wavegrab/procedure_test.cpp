// The acquisition procedure against the stand-in driver: one table of driver
// behaviours against the error record, its report, the record the procedure
// ends with, the samples handed back and the calls the driver saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "standins/nicaiu/simulated_waveform.h"
#include "tests/wavegrab/captured_report.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab/procedure/acquisition.h"
#include "wavegrab/procedure/driver_binding.h"
#include "wavegrab/procedure/kit_codes.h"

namespace {

using wavegrab_test::CapturedReport;
using wavegrab_test::SimulatedAcquisitionDriver;
using wavegrab_test::TraceCall;
using wavegrab_test::Variables;

using namespace wavegrab_test::procedure_calls;

// The samples a read delivered, as its trace line says; for a time-out, whose
// count the driver decides.
constexpr int kAsTraced = -1;

// What the procedure is asked for.
struct Run {
  double rate;
  int count;
};
constexpr Run kUsualRun = {1000.0, 100};

// The step whose status the record ends with, and that status, a warning
// included; an error (below 0) is also reported, a warning is not.
struct Ending {
  const char* step;  // null: none, every step succeeded
  int code;
};
constexpr Ending kSucceeded = {nullptr, 0};

struct DriverCase {
  const char* name;
  Variables variables;
  Run run;
  Ending ending;
  int samples;                     // handed back, or kAsTraced
  std::vector<std::string> calls;  // in order
};

const DriverCase kDriverCases[] = {
    {"success", {}, kUsualRun, kSucceeded, 100, {kCreate, kChannel, kTiming, kRead, kClear}},
    {"no_device",
     {{"NISIM_DEVICES", ""}},
     kUsualRun,
     {kChannel, -200220},
     0,
     {kCreate, kChannel, kErrorText, kClear}},
    {"no_channel_ai0_on_dev1",
     {{"NISIM_DEVICES", "Dev2:8"}},
     kUsualRun,
     {kChannel, -200220},
     0,
     {kCreate, kChannel, kErrorText, kClear}},
    {"task_not_created",
     {{"NISIM_FAIL", "DAQmxCreateTask=-200089"}},
     kUsualRun,
     {kCreate, -200089},
     0,
     {kCreate, kErrorText}},
    {"timing_refused",
     {{"NISIM_FAIL", "DAQmxCfgSampClkTiming=-200077"}},
     kUsualRun,
     {kTiming, -200077},
     0,
     {kCreate, kChannel, kTiming, kErrorText, kClear}},
    {"rate_beyond_device_refused_when_the_read_starts",
     {{"NISIM_RATE_MAX", "500"}},
     kUsualRun,
     {kRead, -200077},
     0,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"read_refused",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279"}},
     kUsualRun,
     {kRead, -200279},
     0,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"time_out_hands_back_partial_samples",
     {},
     {50.0, 1000},
     {kRead, -200284},
     kAsTraced,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"clear_fails_after_success",
     {{"NISIM_FAIL", "DAQmxClearTask=-200088"}},
     kUsualRun,
     {kClear, -200088},
     100,
     {kCreate, kChannel, kTiming, kRead, kClear, kErrorText}},
    {"warning_only",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=200013"}},
     kUsualRun,
     {kRead, 200013},
     100,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"error_after_warning",
     {{"NISIM_FAIL", "DAQmxCfgSampClkTiming=200013,DAQmxReadAnalogF64=-200279"}},
     kUsualRun,
     {kRead, -200279},
     0,
     {kCreate, kChannel, kTiming, kErrorText, kRead, kErrorText, kClear}},
    {"two_errors_report_the_first",
     {{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279,DAQmxClearTask=-200088"}},
     kUsualRun,
     {kRead, -200279},
     0,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"short_read_hands_back_what_was_read",
     {{"NISIM_SHORT_READ", "40"}},
     kUsualRun,
     kSucceeded,
     40,
     {kCreate, kChannel, kTiming, kRead, kClear}},
    {"zero_count_refused_by_the_driver",
     {},
     {1000.0, 0},
     {kRead, -200077},
     0,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
    {"negative_count_refused_by_the_driver",
     {},
     {1000.0, -5},
     {kRead, -200077},
     0,
     {kCreate, kChannel, kTiming, kRead, kErrorText, kClear}},
};

const TraceCall* first_call_of(const std::vector<TraceCall>& calls, const std::string& function) {
  for (const TraceCall& call : calls) {
    if (call.function == function) return &call;
  }
  return nullptr;
}

int traced_samples_read(const std::vector<TraceCall>& calls) {
  const TraceCall* read = first_call_of(calls, kRead);
  if (read == nullptr) return 0;
  const std::string value = test_support::output_of(*read, "read");
  return value.empty() ? 0 : std::stoi(value);
}

const wavegrab::DaqmxApi& bound_api() {
  const wavegrab::DriverBinding& driver = wavegrab::acquisition_driver();
  EXPECT_EQ(driver.status, 0) << driver.status_text;
  return driver.api;
}

// Test names in failure messages rather than the bytes of the case.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class DriverBehaviour : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverBehaviour, RecordReportSamplesAndCalls) {
  const DriverCase& c = GetParam();
  SimulatedAcquisitionDriver driver(c.variables);
  CapturedReport report;

  const wavegrab::Acquisition acquisition =
      wavegrab::acquire(bound_api(), c.run.rate, c.run.count, report);
  const wavegrab::Waveform& waveform = acquisition.waveform;
  const std::vector<TraceCall> calls = driver.calls();

  EXPECT_EQ(wavegrab_test::functions_of(calls), c.calls);
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));

  const Ending& ending = c.ending;
  if (ending.code >= 0) {
    EXPECT_TRUE(report.records.empty()) << "reported: " << report.records.front().source;
  } else {
    ASSERT_EQ(report.records.size(), 1u);
    const wavegrab::ErrorRecord& record = report.records.front();
    const TraceCall* failed = first_call_of(calls, ending.step);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(record.status);
    EXPECT_EQ(record.code, ending.code);
    EXPECT_EQ(failed->status, ending.code) << failed->function;
    // The operation's name, then the driver's own account of the status.
    const std::string source = record.source;
    EXPECT_EQ(source.rfind(std::string(ending.step) + ": ", 0), 0u) << source;
    EXPECT_NE(source.find(std::to_string(ending.code)), std::string::npos) << source;
    // What was reported is what the procedure ends with.
    EXPECT_EQ(acquisition.record.code, record.code);
    EXPECT_EQ(std::string(acquisition.record.source), source);
  }

  // The record handed back: the deciding status, a warning included, and the
  // operation that returned it; empty when every step succeeded.
  const wavegrab::ErrorRecord& ended = acquisition.record;
  if (ending.step == nullptr) {
    EXPECT_FALSE(ended.status);
    EXPECT_EQ(ended.code, 0);
    EXPECT_STREQ(ended.source, "");
  } else {
    EXPECT_EQ(ended.status, ending.code < 0);
    EXPECT_EQ(ended.code, ending.code) << ending.step;
    EXPECT_EQ(std::string(ended.source).rfind(std::string(ending.step) + ": ", 0), 0u)
        << ended.source;
  }

  const int samples = c.samples == kAsTraced ? traced_samples_read(calls) : c.samples;
  if (c.samples == kAsTraced) {
    EXPECT_GT(samples, 0);
    EXPECT_LT(samples, c.run.count);
  }
  ASSERT_EQ(waveform.count, samples);
  for (int k = 0; k < samples; ++k) {
    ASSERT_EQ(waveform.values[k], nisim::simulated_sample(0, k, c.run.rate, -5.0, 5.0))
        << "sample " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Wavegrab, DriverBehaviour, ::testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments of every call, and no start or stop: the read starts the task.
TEST(WavegrabProcedureCalls, FixedValuesAndTheCallersInputs) {
  SimulatedAcquisitionDriver driver;
  CapturedReport report;
  wavegrab::acquire(bound_api(), 1000.0, 100, report);

  std::vector<std::string> lines;
  for (const std::string& line : driver.lines()) {
    lines.push_back(wavegrab_test::without_task_numbers(line));
  }
  const std::vector<std::string> expected = {
      R"(DAQmxCreateTask("", &) -> 0 task=T)",
      R"(DAQmxCreateAIVoltageChan(T, "Dev1/ai0", "", -1, -5, 5, 10348, NULL) -> 0)",
      R"(DAQmxCfgSampClkTiming(T, "", 1000, 10280, 10178, 100) -> 0)",
      R"(DAQmxReadAnalogF64(T, -1, 10, 0, &, 100, &, NULL) -> 0 read=100)",
      R"(DAQmxClearTask(T) -> 0)",
  };
  EXPECT_EQ(lines, expected);
}

// A negative count reaches the driver sign-extended, so it is refused as far
// out of range; the read is given no room.
TEST(WavegrabProcedureCalls, NegativeCountIsSignExtended) {
  SimulatedAcquisitionDriver driver;
  CapturedReport report;
  wavegrab::acquire(bound_api(), 1000.0, -5, report);

  const std::vector<TraceCall> calls = driver.calls();
  const TraceCall* timing = first_call_of(calls, kTiming);
  const TraceCall* read = first_call_of(calls, kRead);
  ASSERT_NE(timing, nullptr);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(timing->args.size(), 6u);
  EXPECT_EQ(timing->args[4], "10178");
  EXPECT_EQ(timing->args[5], "18446744073709551611");
  ASSERT_EQ(read->args.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(read->args.begin() + 4, read->args.end()),
            (std::vector<std::string>{"&", "0", "&", "NULL"}));
}

std::unique_ptr<double[]> no_memory(std::size_t) { return nullptr; }

// Without room for the output the read is not made; the task is still cleared
// and the failure reported as the kit's own.
TEST(WavegrabProcedureOutput, UnavailableOutputIsAnErrorOfItsOwn) {
  SimulatedAcquisitionDriver driver;
  CapturedReport report;
  const wavegrab::Waveform waveform =
      wavegrab::acquire(bound_api(), 1000.0, 100, report, no_memory).waveform;

  const std::vector<TraceCall> calls = driver.calls();
  EXPECT_EQ(wavegrab_test::functions_of(calls),
            (std::vector<std::string>{kCreate, kChannel, kTiming, kClear}));
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));
  EXPECT_EQ(waveform.count, 0);
  ASSERT_EQ(report.records.size(), 1u);
  EXPECT_TRUE(report.records.front().status);
  EXPECT_EQ(report.records.front().code, wavegrab::kOutOfMemory);
  EXPECT_EQ(std::string(report.records.front().source),
            "Wavegrab: no memory for an output array of 100 samples");
}

// Each call clears its task, so the next starts from none.
TEST(WavegrabProcedureCalls, ConsecutiveCallsEachCreateAndClearTheirTask) {
  SimulatedAcquisitionDriver driver({{"NISIM_FAIL", "DAQmxReadAnalogF64=-200279@1"}});
  CapturedReport report;
  wavegrab::acquire(bound_api(), 1000.0, 100, report);
  const wavegrab::Acquisition second = wavegrab::acquire(bound_api(), 1000.0, 100, report);

  EXPECT_EQ(report.records.size(), 1u);
  EXPECT_EQ(second.waveform.count, 100);
  // Nothing of the first call's error stays with the second.
  EXPECT_EQ(second.record.code, 0);
  const std::vector<TraceCall> calls = driver.calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const TraceCall& call) { return call.function == kCreate; }),
            2);
  EXPECT_TRUE(wavegrab_test::every_task_cleared_once(calls));
}

}  // namespace
