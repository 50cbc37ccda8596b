// NISIM_FAIL and NISIM_SHORT_READ: injected errors and warnings, by function
// and on the N-th call, and reads that deliver fewer samples.
#include <gtest/gtest.h>

#include <vector>

#include "tests/standins/nicaiu/support.h"

namespace nicaiu_test {
namespace {

// Sets NISIM_FAIL or NISIM_SHORT_READ, calls the driver functions and checks status, outputs and
// error text against what was asked for. A NISIM_FAIL entry is function=status, and an added @N
// limits it to that function's N-th call. A negative status replaces the call, so its outputs keep
// their old values; a positive one is a warning, and the call still does its work. The driver
// counts calls per function and starts again when a variable changes, so the order and number of
// calls within a test decide what each one returns.
class Injection : public DriverTest {};

TEST_F(Injection, AnInjectedErrorOfTaskCreationLeavesNoTask) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxCreateTask=-200220"}};
  TaskHandle h = nullptr;
  EXPECT_EQ(DAQmxCreateTask("", &h), -200220);
  EXPECT_EQ(h, nullptr);
  const std::string text = error_text();
  // With position 0, rfind can match only at the very start, so this checks a prefix.
  EXPECT_EQ(text.rfind("Device identifier is invalid.\n", 0), 0u) << text;
  EXPECT_NE(text.find("The status was injected by NISIM_FAIL."), std::string::npos);
  EXPECT_NE(text.find("Function: DAQmxCreateTask"), std::string::npos);
  EXPECT_NE(text.find("NISIM_FAIL Entry: DAQmxCreateTask=-200220"), std::string::npos);
  EXPECT_NE(text.find("Status Code: -200220"), std::string::npos);
  // Without @N every call fails.
  EXPECT_EQ(DAQmxCreateTask("", &h), -200220);
  EXPECT_EQ(h, nullptr);
}

TEST_F(Injection, AnUnknownCodeGetsAGenericText) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxStopTask=-12345"}};
  // A null handle alone would give -200088, so getting -12345 shows that the injection comes
  // before the handle check.
  EXPECT_EQ(DAQmxStopTask(nullptr), -12345);
  EXPECT_EQ(error_text().rfind("Error -12345 occurred in the simulated device.\n", 0), 0u);
}

TEST_F(Injection, OnlyTheNthCallFailsAndDoesNothing) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxReadAnalogF64=-200284@2"}};
  Task t;
  ASSERT_EQ(t.ready(), 0);
  std::vector<double> data(100, kUnwritten);
  int32 n = -1;
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 100, &n, nullptr), 0);
  EXPECT_EQ(n, 100);
  // The first read filled both outputs. Without fresh marks, its leftovers would look like values
  // written by the failing call.
  std::fill(data.begin(), data.end(), kUnwritten);
  n = -1;
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 100, &n, nullptr), -200284);
  EXPECT_EQ(n, -1);  // nothing written
  for (const double v : data) EXPECT_EQ(v, kUnwritten);
  EXPECT_NE(error_text().find("Call Number: 2"), std::string::npos);
  // The third call is past @2. The task was never started explicitly, so this read is a new
  // acquisition and delivers all 100 again.
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data(), 100, &n, nullptr), 0);
  EXPECT_EQ(n, 100);
}

TEST_F(Injection, AnInjectedStartErrorLeavesTheTaskStopped) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxStartTask=-50103@1"}};
  Task t;
  ASSERT_EQ(t.ready(), 0);
  EXPECT_EQ(DAQmxStartTask(t.handle()), -50103);
  EXPECT_EQ(t.timing(500.0, 10), 0);  // not running, so timing may change
  // The failed start was counted as call 1, so @1 no longer matches and the same task can start.
  EXPECT_EQ(DAQmxStartTask(t.handle()), 0);
}

TEST_F(Injection, SeveralEntriesTheFirstMatchingWins) {
  // Entries are tried from left to right: call 1 passes over -1@2 and takes the bare -2, call 2
  // meets -1@2 first, and call 3 falls through to -2 again. With the bare entry in front, -1@2
  // would never be reached.
  ScopedEnv env{{"NISIM_FAIL", "DAQmxStopTask=-1@2, DAQmxStopTask=-2, DAQmxClearTask=-3@1"}};
  EXPECT_EQ(DAQmxStopTask(nullptr), -2);
  EXPECT_EQ(DAQmxStopTask(nullptr), -1);
  EXPECT_EQ(DAQmxStopTask(nullptr), -2);
  // DAQmxClearTask has a count of its own, so its @1 matches here despite the three stops before
  // it. The next call matches nothing and reports the null handle itself.
  EXPECT_EQ(DAQmxClearTask(nullptr), -3);
  EXPECT_EQ(DAQmxClearTask(nullptr), -200088);
}

TEST_F(Injection, AWarningLetsTheCallDoItsWork) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxCfgSampClkTiming=200077,DAQmxReadAnalogF64=200013"}};
  Task t;
  ASSERT_EQ(t.voltage("Dev1/ai0"), 0);
  EXPECT_EQ(t.timing(1000.0, 10), 200077);
  const std::string text = error_text();
  EXPECT_NE(text.find("Function: DAQmxCfgSampClkTiming"), std::string::npos) << text;
  EXPECT_NE(text.find("Status Code: 200077"), std::string::npos) << text;
  const Read got = read_samples(t.handle(), 10);
  // A nonzero status is not a failure here: the count and the values are filled in as usual, and
  // only negative codes mean that nothing was done.
  EXPECT_EQ(got.status, 200013);
  EXPECT_EQ(got.samples, 10);
  EXPECT_TRUE(holds_signal(got.values.data(), 10, Signal{}));
}

TEST_F(Injection, AWarningGivesWayToTheCallsOwnError) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxStartTask=1"}};
  Task t;
  // Setting up 1e9 samples per second succeeds although Dev1's maximum is 250000. The rate is
  // refused only at the start, where the error replaces the injected 1.
  ASSERT_EQ(t.ready(1e9), 0);
  EXPECT_EQ(DAQmxStartTask(t.handle()), -200077);
  EXPECT_NE(error_text().find("Property: SampClk.Rate"), std::string::npos);
}

TEST_F(Injection, TheExtendedErrorInfoCanFailToo) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxGetExtendedErrorInfo=-200604@1"}};
  char text[16] = "untouched";
  // The fixture's constructor has already called this function, but setting NISIM_FAIL afterwards
  // restarted the count, so this is call 1. The @1 also lets error_text, which uses the same
  // function, succeed below.
  EXPECT_EQ(DAQmxGetExtendedErrorInfo(text, sizeof text), -200604);
  EXPECT_STREQ(text, "untouched");
  EXPECT_NE(error_text().find("Function: DAQmxGetExtendedErrorInfo"), std::string::npos);
}

TEST_F(Injection, ChangingAnyVariableResetsTheCallCounters) {
  ScopedEnv env{{"NISIM_FAIL", "DAQmxStopTask=-1@1"}};
  EXPECT_EQ(DAQmxStopTask(nullptr), -1);
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  env.set("NISIM_RATE_MAX", "250000");  // same meaning, other text: counted afresh
  EXPECT_EQ(DAQmxStopTask(nullptr), -1);
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  env.set("NISIM_FAIL", "DAQmxStopTask=-1@2");
  // The new text starts the count at 1 again, so this call shows the null handle's own error and
  // the next one matches @2.
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
  EXPECT_EQ(DAQmxStopTask(nullptr), -1);
}

TEST_F(Injection, EveryFunctionCanBeNamed) {
  // The @2 lets the first DAQmxCreateTask through, which gives the later calls a real handle. Each
  // function has a different status, so an entry applied to the wrong function would show.
  ScopedEnv env{{"NISIM_FAIL",
                 "DAQmxCreateTask=-10@2,DAQmxCreateAIVoltageChan=-11,DAQmxCfgSampClkTiming=-12,"
                 "DAQmxStartTask=-13,DAQmxReadAnalogF64=-14,DAQmxStopTask=-16,DAQmxClearTask=-17,"
                 "DAQmxGetSysDevNames=-18,DAQmxGetDevProductType=-19,"
                 "DAQmxGetDevAIPhysicalChans=-20,DAQmxGetDevAIMaxSingleChanRate=-21"}};
  char text[64] = "untouched";
  EXPECT_EQ(DAQmxGetSysDevNames(text, sizeof text), -18);
  EXPECT_EQ(DAQmxGetDevProductType("Dev1", text, sizeof text), -19);
  EXPECT_EQ(DAQmxGetDevAIPhysicalChans("Dev1", text, sizeof text), -20);
  double rate = -1.0;
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev1", &rate), -21);
  // The injected errors did nothing.
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(rate, -1.0);
  EXPECT_NE(error_text().find("Function: DAQmxGetDevAIMaxSingleChanRate"), std::string::npos);
  TaskHandle h = nullptr;
  ASSERT_EQ(DAQmxCreateTask("", &h), 0);
  TaskHandle second = nullptr;
  EXPECT_EQ(DAQmxCreateTask("", &second), -10);
  EXPECT_EQ(DAQmxCreateAIVoltageChan(h, "Dev1/ai0", "", -1, -10, 10, 10348, nullptr), -11);
  EXPECT_EQ(DAQmxCfgSampClkTiming(h, "", 1000, 10280, 10178, 10), -12);
  EXPECT_EQ(DAQmxStartTask(h), -13);
  double v = 0;
  int32 n = 0;
  EXPECT_EQ(DAQmxReadAnalogF64(h, -1, 10, 0, &v, 1, &n, nullptr), -14);
  EXPECT_EQ(DAQmxStopTask(h), -16);
  EXPECT_EQ(DAQmxClearTask(h), -17);
  // The task still exists, and h is a bare handle that no Task object clears, so the entry must go
  // before the real clear can succeed.
  env.set("NISIM_FAIL", nullptr);
  EXPECT_EQ(DAQmxClearTask(h), 0);  // the injected clear did nothing
}

// An injected error of a size query is its answer; an injected warning
// replaces only a 0, so a size query still answers the size.
TEST_F(Injection, DeviceQueriesOnTheirNthCallAndWithWarnings) {
  ScopedEnv env{{"NISIM_FAIL",
                 "DAQmxGetSysDevNames=-200220@2,DAQmxGetSysDevNames=200001,"
                 "DAQmxGetDevAIMaxSingleChanRate=200002"}};
  // The size is 5: the four characters of "Dev1" and the terminating zero. The bare warning entry
  // matches this call too, but it must not hide the size.
  EXPECT_EQ(DAQmxGetSysDevNames(nullptr, 0), 5);
  EXPECT_EQ(DAQmxGetSysDevNames(nullptr, 0), -200220);
  EXPECT_NE(error_text().find("Call Number: 2"), std::string::npos);
  char text[8] = "";
  // Size queries count as calls, so this is number 3; with a buffer the call's own result is 0,
  // which the warning replaces.
  EXPECT_EQ(DAQmxGetSysDevNames(text, sizeof text), 200001);
  EXPECT_STREQ(text, "Dev1");
  EXPECT_NE(error_text().find("Function: DAQmxGetSysDevNames\nNISIM_FAIL Entry: "
                              "DAQmxGetSysDevNames=200001\nCall Number: 3\nStatus Code: 200001"),
            std::string::npos)
      << error_text();
  double rate = 0.0;
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev1", &rate), 200002);
  EXPECT_EQ(rate, 250000.0);
  // The warning gives way to the call's own error.
  EXPECT_EQ(DAQmxGetDevAIMaxSingleChanRate("Dev7", &rate), -200220);
}

// In these tests the status stays 0 and only the returned count tells that less arrived, so a
// caller must go by the count and not by the size it asked for.
class ShortRead : public DriverTest {};

TEST_F(ShortRead, TheReadSucceedsWithFewerSamples) {
  ScopedEnv env{{"NISIM_SHORT_READ", "5"}};
  Task t;
  ASSERT_EQ(t.ready(1000, 100), 0);
  const Read got = read_samples(t.handle(), 100);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 5);
  EXPECT_TRUE(holds_signal(got.values.data(), 5, Signal{}));
  for (std::size_t k = 5; k < 100; ++k) EXPECT_EQ(got.values[k], kUnwritten);
}

TEST_F(ShortRead, OfZeroSamples) {
  // Zero is a setting in its own right, unlike an unset variable: the read succeeds and delivers
  // nothing.
  ScopedEnv env{{"NISIM_SHORT_READ", "0"}};
  Task t;
  ASSERT_EQ(t.ready(1000, 100), 0);
  const Read got = read_samples(t.handle(), 100);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 0);
  for (const double v : got.values) EXPECT_EQ(v, kUnwritten);
}

TEST_F(ShortRead, OfAStartedTaskLeavesTheRestForTheNextRead) {
  ScopedEnv env{{"NISIM_SHORT_READ", "40"}};
  Task t;
  ASSERT_EQ(t.ready(1000, 100), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  std::vector<double> data(100, kUnwritten);
  int32 n = 0;
  std::size_t at = 0;
  // Each read is capped at 40, so 100 samples arrive as 40, 40 and the remaining 20; a further
  // read gives 0 samples, still with status 0.
  for (const int32 expected : {40, 40, 20, 0}) {
    ASSERT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10, 0, data.data() + at,
                                 static_cast<uInt32>(100 - at), &n, nullptr),
              0);
    ASSERT_EQ(n, expected);
    at += static_cast<std::size_t>(n);
  }
  // Comparing all 100 from sample 0 would reveal a gap or a repeat where two pieces meet.
  EXPECT_TRUE(holds_signal(data.data(), 100, Signal{}));
}

}  // namespace
}  // namespace nicaiu_test
