// NISIM_TRACE: one line per call, exactly in README's format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/standins/nicaiu/support.h"
#include "tests/support/test_thread.h"
#include "tests/support/trace_line.h"

namespace nicaiu_test {
namespace {

class Trace : public DriverTest {
 protected:
  // The base constructor has already made its driver call when tracing is turned on here, so the
  // first line of the file belongs to the case's own first call.
  Trace() : path_(test_support::fresh_temp_path("nicaiu-trace")) {
    env_.set("NISIM_TRACE", path_.c_str());
  }
  // Tasks local to a case are cleared before the fixture is destroyed, so their last trace lines
  // are written before the file is removed.
  ~Trace() override { std::remove(path_.c_str()); }

  std::vector<std::string> lines() const { return test_support::file_lines(path_); }

  std::string path_;
};

// The task name a line's "task=" output gives.
std::string created_task(const std::string& line) {
  // A line the parser rejects gives an empty name, which then makes the comparisons of lines
  // naming the task fail.
  const auto call = test_support::parse_trace_line(line);
  return call ? test_support::output_of(*call, "task") : "";
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Replacing T1 by T12 would otherwise find the T1
  // inside T12 again and never end. `from` must not be empty, as an empty string matches at every
  // position.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Each line as wanted, with T1 standing for the created task's name, and each
// one the trace parser reads.
void expect_lines(const std::vector<std::string>& got, const std::vector<std::string>& want,
                  const std::string& task) {
  // Guards the indexing below. It leaves only this function, so the calling case still runs on
  // after a mismatch.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i], replace_all(want[i], "T1", task));
    EXPECT_TRUE(test_support::parse_trace_line(got[i])) << got[i];
  }
}

TEST_F(Trace, TheConsoleProgramSequenceAsInTheReadme) {
  TaskHandle h = nullptr;
  std::vector<double> data(100);
  int32 n = 0;
  DAQmxCreateTask("", &h);
  DAQmxCreateAIVoltageChan(h, "Dev1/ai0", "", -1, -10.0, 10.0, 10348, nullptr);
  DAQmxCfgSampClkTiming(h, "", 1000.0, 10280, 10178, 100);
  DAQmxStartTask(h);
  DAQmxReadAnalogF64(h, -1, 10.0, 0, data.data(), 100, &n, nullptr);
  DAQmxStopTask(h);
  DAQmxClearTask(h);
  const auto got = lines();
  ASSERT_EQ(got.size(), 7u);
  const std::string task = created_task(got[0]);
  // Only the first letter is fixed; the rest of the name is taken from the first line, so the case
  // does not depend on how many tasks the process created before.
  ASSERT_EQ(task.substr(0, 1), "T");
  // A non-null pointer appears as & and a null one as NULL, so no address gets into the expected
  // text. Doubles lose needless digits: 1000.0 is written as 1000.
  const std::vector<std::string> want = {
      "DAQmxCreateTask(\"\", &) -> 0 task=T1",
      "DAQmxCreateAIVoltageChan(T1, \"Dev1/ai0\", \"\", -1, -10, 10, 10348, NULL) -> 0",
      "DAQmxCfgSampClkTiming(T1, \"\", 1000, 10280, 10178, 100) -> 0",
      "DAQmxStartTask(T1) -> 0",
      "DAQmxReadAnalogF64(T1, -1, 10, 0, &, 100, &, NULL) -> 0 read=100",
      "DAQmxStopTask(T1) -> 0",
      "DAQmxClearTask(T1) -> 0",
  };
  expect_lines(got, want, task);
}

TEST_F(Trace, FailuresOutputsAndArgumentsAsReceived) {
  TaskHandle h = nullptr;
  DAQmxCreateTask("Burst \"A\"", &h);
  // The channel on Dev9 is refused, which leaves the task without one. The three timing calls and
  // the read below therefore all return -200478, and their arguments must be logged as passed even
  // so.
  DAQmxCreateAIVoltageChan(h, "Dev9/ai0", nullptr, 10083, -0.2, 1e-3, 10348, "s");
  // The largest uInt64, which would come out as -1 if the trace wrote the count as a signed
  // number.
  DAQmxCfgSampClkTiming(h, nullptr, 1000.5, 10171, 10178, 18446744073709551615ULL);
  DAQmxCfgSampClkTiming(h, "", 1e7, 10280, 10178, 2);
  DAQmxCfgSampClkTiming(h, "", std::numeric_limits<double>::infinity(), 10280, 10178, 2);
  double v = 0;
  DAQmxReadAnalogF64(h, 7, -1.0, 1, &v, 1, nullptr, nullptr);
  char text[8];
  // Eight bytes hold seven characters and the NUL, hence "Specifi" in the expected line.
  DAQmxGetExtendedErrorInfo(text, sizeof text);
  // The size depends on the whole text, so it is kept for the expected line and not written out as
  // a number. It must exceed 8, because the call before had to cut the text.
  const int32 needed = DAQmxGetExtendedErrorInfo(nullptr, 0);
  DAQmxClearTask(h);
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  DAQmxStopTask(reinterpret_cast<TaskHandle>(static_cast<std::uintptr_t>(0xabc0)));
  DAQmxStopTask(nullptr);
  // h keeps its value after the first clear: the second one fails with -200088, yet its line still
  // names T1.
  DAQmxClearTask(h);
  const auto got = lines();
  ASSERT_EQ(got.size(), 12u);
  EXPECT_GT(needed, 8);
  const std::string t = created_task(got[0]);
  const std::vector<std::string> want = {
      "DAQmxCreateTask(\"Burst \\\"A\\\"\", &) -> 0 task=T1",
      "DAQmxCreateAIVoltageChan(T1, \"Dev9/ai0\", NULL, 10083, -0.2, 0.001, 10348, \"s\") -> "
      "-200220",
      "DAQmxCfgSampClkTiming(T1, NULL, 1000.5, 10171, 10178, 18446744073709551615) -> -200478",
      "DAQmxCfgSampClkTiming(T1, \"\", 1e+07, 10280, 10178, 2) -> -200478",
      "DAQmxCfgSampClkTiming(T1, \"\", inf, 10280, 10178, 2) -> -200478",
      "DAQmxReadAnalogF64(T1, 7, -1, 1, &, 1, NULL, NULL) -> -200478",
      "DAQmxGetExtendedErrorInfo(&, 8) -> 0 text=\"Specifi\"",
      "DAQmxGetExtendedErrorInfo(NULL, 0) -> " + std::to_string(needed),
      "DAQmxClearTask(T1) -> 0",
      "DAQmxStopTask(0xabc0) -> -200088",
      "DAQmxStopTask(0) -> -200088",
      "DAQmxClearTask(T1) -> -200088",
  };
  expect_lines(got, want, t);
}

TEST_F(Trace, InjectedFailuresAndErrorTextsWithLineEnds) {
  // The number after @ picks the call that fails, here the first DAQmxCreateTask.
  env_.set("NISIM_FAIL", "DAQmxCreateTask=-200220@1");
  TaskHandle h = nullptr;
  DAQmxCreateTask("", &h);
  char text[40];
  // Of the 40 bytes, 29 go to the first sentence, one to the line end, nine to "The statu" and one
  // to the NUL. The line end must be written as \n in the trace, or this one call would take up
  // two lines.
  DAQmxGetExtendedErrorInfo(text, sizeof text);
  const auto got = lines();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "DAQmxCreateTask(\"\", &) -> -200220 task=0");
  EXPECT_EQ(
      got[1],
      "DAQmxGetExtendedErrorInfo(&, 40) -> 0 text=\"Device identifier is invalid.\\nThe statu\"");
  const auto call = test_support::parse_trace_line(got[1]);
  ASSERT_TRUE(call);
  // The parser returns the output as it stands in the line, with its quotes and escapes.
  EXPECT_EQ(test_support::output_of(*call, "text"),
            "\"Device identifier is invalid.\\nThe statu\"");
}

TEST_F(Trace, TimedOutAndShortReadsReportWhatTheyDelivered) {
  env_.set("NISIM_SHORT_READ", "3");
  Task task;
  ASSERT_EQ(task.ready(10.0, 100), 0);
  std::vector<double> data(100);
  int32 n = 0;
  // 100 samples at 10 S/s need exactly the 10 s allowed, so this read does not time out; it
  // returns 0 with three samples because of NISIM_SHORT_READ alone.
  DAQmxReadAnalogF64(task.handle(), -1, 10.0, 0, data.data(), 100, &n, nullptr);
  env_.set("NISIM_SHORT_READ", nullptr);
  // The first read started the task and ended it again, so this one begins a new acquisition: 2.5
  // s at 10 S/s give the 25 samples in its line.
  DAQmxReadAnalogF64(task.handle(), -1, 2.5, 0, data.data(), 100, &n, nullptr);
  const auto got = lines();
  // Creation, channel, timing and the two reads. The Task is cleared only after the file was read,
  // so its clear is not among them.
  ASSERT_EQ(got.size(), 5u);
  const std::string t = created_task(got[0]);
  EXPECT_EQ(got[3], "DAQmxReadAnalogF64(" + t + ", -1, 10, 0, &, 100, &, NULL) -> 0 read=3");
  EXPECT_EQ(got[4],
            "DAQmxReadAnalogF64(" + t + ", -1, 2.5, 0, &, 100, &, NULL) -> -200284 read=25");
}

TEST_F(Trace, DeviceQueriesWithWhatTheyWrote) {
  env_.set("NISIM_DEVICES", "Dev1:2, Dev2:1:PCIe \"6321\"");
  // Hits the second DAQmxGetDevAIPhysicalChans call only: the first of the two equal calls below
  // succeeds and the second returns -7.
  env_.set("NISIM_FAIL", "DAQmxGetDevAIPhysicalChans=-7@2");
  char text[64];
  double rate = 0.0;
  // A null buffer of size 0 asks for the size needed: ten characters of "Dev1, Dev2" and the NUL
  // make 11.
  DAQmxGetSysDevNames(nullptr, 0);
  DAQmxGetSysDevNames(text, sizeof text);
  // Four bytes are too few, and this getter refuses with -200228 where DAQmxGetExtendedErrorInfo
  // would cut the text; the line then has no text= output.
  DAQmxGetSysDevNames(text, 4);
  DAQmxGetDevProductType("dev2", text, sizeof text);
  DAQmxGetDevProductType(nullptr, text, 0);
  DAQmxGetDevAIPhysicalChans("Dev1", text, sizeof text);
  DAQmxGetDevAIPhysicalChans("Dev1", text, sizeof text);
  DAQmxGetDevAIPhysicalChans("Dev1", nullptr, 8);
  DAQmxGetDevAIMaxSingleChanRate("Dev1", &rate);
  DAQmxGetDevAIMaxSingleChanRate("Dev9", &rate);
  DAQmxGetDevAIMaxSingleChanRate("Dev1", nullptr);
  const std::vector<std::string> want = {
      "DAQmxGetSysDevNames(NULL, 0) -> 11",
      "DAQmxGetSysDevNames(&, 64) -> 0 text=\"Dev1, Dev2\"",
      "DAQmxGetSysDevNames(&, 4) -> -200228",
      "DAQmxGetDevProductType(\"dev2\", &, 64) -> 0 text=\"PCIe \\\"6321\\\"\"",
      "DAQmxGetDevProductType(NULL, &, 0) -> -200604",
      "DAQmxGetDevAIPhysicalChans(\"Dev1\", &, 64) -> 0 text=\"Dev1/ai0, Dev1/ai1\"",
      "DAQmxGetDevAIPhysicalChans(\"Dev1\", &, 64) -> -7",
      "DAQmxGetDevAIPhysicalChans(\"Dev1\", NULL, 8) -> -200604",
      "DAQmxGetDevAIMaxSingleChanRate(\"Dev1\", &) -> 0 rate=250000",
      "DAQmxGetDevAIMaxSingleChanRate(\"Dev9\", &) -> -200220",
      "DAQmxGetDevAIMaxSingleChanRate(\"Dev1\", NULL) -> -200604",
  };
  // No task is created here, so T1 is replaced by itself and the lines are compared as they stand.
  expect_lines(lines(), want, "T1");
}

// A continuous task's calls with what they wrote, and the read a scripted
// stall delays (500 samples' time at 1000 S/s) named after its variable.
TEST_F(Trace, AContinuousTaskAsInTheReadme) {
  env_.set("NISIM_STALL_AFTER", "150:0.5");
  TaskHandle h = nullptr;
  std::vector<double> data(200);
  int32 n = 0;
  uInt32 avail = 0;
  uInt64 total = 0;
  double rate = 0.0;
  DAQmxCreateTask("", &h);
  DAQmxCreateAIVoltageChan(h, "Dev1/ai0", "", -1, -10.0, 10.0, 10348, nullptr);
  DAQmxCfgSampClkTiming(h, "", 1000.0, 10280, 10123, 1000);
  DAQmxCfgInputBuffer(h, 5000);
  DAQmxStartTask(h);
  DAQmxGetSampClkRate(h, &rate);
  DAQmxReadAnalogF64(h, -1, 10.0, 0, data.data(), 200, &n, nullptr);
  // This read takes samples 100 to 199 and so passes the stall point at 150, while the one before
  // ended at 100; only this line carries the fault name.
  DAQmxReadAnalogF64(h, 100, 10.0, 0, data.data(), 200, &n, nullptr);
  DAQmxGetReadAvailSampPerChan(h, &avail);
  // The two reads took 200 samples and the 0.5 s stall let 500 more arrive, which makes 700
  // acquired and 500 still available.
  DAQmxGetReadTotalSampPerChanAcquired(h, &total);
  DAQmxGetReadTotalSampPerChanAcquired(h, nullptr);
  DAQmxStopTask(h);
  DAQmxClearTask(h);
  const auto got = lines();
  ASSERT_FALSE(got.empty());
  const std::vector<std::string> want = {
      "DAQmxCreateTask(\"\", &) -> 0 task=T1",
      "DAQmxCreateAIVoltageChan(T1, \"Dev1/ai0\", \"\", -1, -10, 10, 10348, NULL) -> 0",
      "DAQmxCfgSampClkTiming(T1, \"\", 1000, 10280, 10123, 1000) -> 0",
      "DAQmxCfgInputBuffer(T1, 5000) -> 0",
      "DAQmxStartTask(T1) -> 0",
      "DAQmxGetSampClkRate(T1, &) -> 0 rate=1000",
      "DAQmxReadAnalogF64(T1, -1, 10, 0, &, 200, &, NULL) -> 0 read=100",
      "DAQmxReadAnalogF64(T1, 100, 10, 0, &, 200, &, NULL) -> 0 read=100 fault=NISIM_STALL_AFTER",
      "DAQmxGetReadAvailSampPerChan(T1, &) -> 0 avail=500",
      "DAQmxGetReadTotalSampPerChanAcquired(T1, &) -> 0 total=700",
      "DAQmxGetReadTotalSampPerChanAcquired(T1, NULL) -> -200604",
      "DAQmxStopTask(T1) -> 0",
      "DAQmxClearTask(T1) -> 0",
  };
  expect_lines(got, want, created_task(got[0]));
}

// Threads appending at once leave whole lines.
TEST_F(Trace, ConcurrentCallsWriteWholeLines) {
  constexpr int kThreads = 4;
  constexpr int kCalls = 200;
  std::vector<test_support::Thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([] {
      for (int k = 0; k < kCalls; ++k) DAQmxStopTask(nullptr);
    });
  }
  // Every line must be in the file before it is read.
  for (test_support::Thread& t : threads) t.join();
  const auto got = lines();
  // Together with the comparison of each line this finds both lost and mixed lines. All 800 calls
  // are the same, so the order in which the threads write does not matter.
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kThreads * kCalls));
  for (const std::string& line : got) ASSERT_EQ(line, "DAQmxStopTask(0) -> -200088");
}

TEST_F(Trace, AnUnwritableTraceIsIgnored) {
  // The folders in this path do not exist, so the trace file can't be opened; the call must still
  // return its own status.
  env_.set("NISIM_TRACE", (path_ + "-missing-folder/x/y.trace").c_str());
  EXPECT_EQ(DAQmxStopTask(nullptr), -200088);
}

}  // namespace
}  // namespace nicaiu_test
