// NISIM_OVERFLOW_AFTER, NISIM_UNPLUG_AFTER and NISIM_STALL_AFTER: each at the
// start, in the middle and at the end of a run of 5,000 samples at 1000 S/s,
// read in pieces (all available) and in counts of 300; what the failing read
// delivers, the counts it leaves, and what comes after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"

namespace nicaiu_test {
namespace {

constexpr double kRate = 1000.0;
constexpr std::uint64_t kRun = 5000;

// Where a fault comes: the first sample, one inside a piece, the last.
constexpr std::uint64_t kPlaces[] = {0, 1234, kRun - 1};
// How the run is read: all available (-1) or 300 at a time.
constexpr int32 kReads[] = {DAQmx_Val_Auto, 300};

// Reads two channels (ai0:1) of a running task until `samples` per channel
// have come or a read fails; every sample checked against the documented
// waveform from sample `first`. The first status that is not 0.
struct RunRead {
  int32 status = 0;
  std::uint64_t delivered = 0;  // per channel
  int32 last_read = -1;         // what the last read reported
};
RunRead read_run(TaskHandle task, int32 per_read, std::uint64_t samples, std::uint64_t first = 0) {
  RunRead run;
  while (run.delivered < samples) {
    const Read got = read_samples(task, 2 * 1000, 10.0, DAQmx_Val_GroupByChannel, per_read);
    run.last_read = got.samples;
    const auto n = static_cast<std::uint64_t>(got.samples);
    EXPECT_TRUE(holds_signal(got.values.data(), n, Signal{0, kRate, 10.0, first + run.delivered}));
    EXPECT_TRUE(
        holds_signal(got.values.data() + n, n, Signal{1, kRate, 10.0, first + run.delivered}));
    run.delivered += n;
    if (got.status != 0) {
      run.status = got.status;
      break;
    }
  }
  return run;
}

class ScriptedFault : public DriverTest {
 protected:
  // A running continuous task on ai0:1 at 1000 S/s, created with the setting.
  void start(const char* variable, const std::string& value) {
    env_.set(variable, value.c_str());
    task_.emplace();
    ASSERT_EQ(task_->continuous(kRate, "Dev1/ai0:1"), 0);
    ASSERT_EQ(DAQmxStartTask(handle()), 0);
  }
  TaskHandle handle() const { return task_->handle(); }

  std::optional<Task> task_;
};

// The read that would deliver sample N delivers those before it and fails;
// the total acquired is N + LOST, so the loss is LOST; later reads fail until
// a stop; the restarted task begins with sample N + LOST, counting from 0,
// and meets no second overflow.
TEST_F(ScriptedFault, AnOverflowLosesItsSamplesOnce) {
  constexpr std::uint64_t kLost = 777;
  for (const std::uint64_t n : kPlaces) {
    for (const int32 per_read : kReads) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(per_read));
      const std::string value = std::to_string(n) + ":" + std::to_string(kLost);
      start("NISIM_OVERFLOW_AFTER", value);
      const RunRead run = read_run(handle(), per_read, kRun);
      EXPECT_EQ(run.status, -200279);
      EXPECT_EQ(run.delivered, n);
      const std::string text = error_text();
      EXPECT_EQ(text.rfind("Attempted to read samples that are no longer available.", 0), 0u);
      EXPECT_NE(text.find("Scripted By: NISIM_OVERFLOW_AFTER=" + value), std::string::npos) << text;
      EXPECT_EQ(acquired(handle()), n + kLost);
      EXPECT_EQ(read_samples(handle(), 2000, 10.0, 0, 1).status, -200279);
      EXPECT_EQ(acquired(handle()), n + kLost);

      ASSERT_EQ(DAQmxStopTask(handle()), 0);
      ASSERT_EQ(DAQmxStartTask(handle()), 0);
      EXPECT_EQ(acquired(handle()), 0u);
      const RunRead after = read_run(handle(), per_read, kRun, n + kLost);
      EXPECT_EQ(after.status, 0);
      EXPECT_GE(after.delivered, kRun);
      EXPECT_EQ(acquired(handle()), after.delivered);
    }
  }
}

// The read that reaches sample N delivers those before it and fails with
// -50405; the task is lost to every later call, its clear included, which
// still clears it; its channels are free again.
TEST_F(ScriptedFault, AnUnpluggedDeviceFailsEveryLaterCall) {
  for (const std::uint64_t n : kPlaces) {
    for (const int32 per_read : kReads) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(per_read));
      start("NISIM_UNPLUG_AFTER", std::to_string(n));
      const RunRead run = read_run(handle(), per_read, kRun);
      EXPECT_EQ(run.status, -50405);
      EXPECT_EQ(run.delivered, n);
      const std::string text = error_text();
      EXPECT_EQ(text.rfind("No transfer is in progress because the transfer was aborted by the "
                           "client\n",
                           0),
                0u)
          << text;
      EXPECT_NE(text.find("Device: Dev1"), std::string::npos) << text;
      EXPECT_NE(text.find("Scripted By: NISIM_UNPLUG_AFTER=" + std::to_string(n)),
                std::string::npos);

      const TaskHandle h = handle();
      std::vector<double> data(2000);
      int32 read = -1;
      uInt32 avail = 0;
      uInt64 total = 0;
      double rate = 0.0;
      const int32 later[] = {
          DAQmxReadAnalogF64(h, -1, 10.0, 0, data.data(), 2000, &read, nullptr),
          DAQmxStartTask(h),
          DAQmxStopTask(h),
          DAQmxGetReadAvailSampPerChan(h, &avail),
          DAQmxGetReadTotalSampPerChanAcquired(h, &total),
          DAQmxGetSampClkRate(h, &rate),
          DAQmxCfgInputBuffer(h, 5000),
          DAQmxCfgSampClkTiming(h, "", kRate, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 1000),
          DAQmxCreateAIVoltageChan(h, "Dev1/ai2", "", -1, -10.0, 10.0, DAQmx_Val_Volts, nullptr),
      };
      for (const int32 status : later) EXPECT_EQ(status, -50405);
      // The same text but for the function, the last one called.
      const std::string read_line = "\nFunction: DAQmxReadAnalogF64\n";
      std::string same = text;
      same.replace(same.find(read_line), read_line.size(),
                   "\nFunction: DAQmxCreateAIVoltageChan\n");
      EXPECT_EQ(error_text(), same);
      EXPECT_EQ(read, 0);
      // Another task may take the channels.
      Task other;
      ASSERT_EQ(other.continuous(kRate, "Dev1/ai0:1"), 0);
      EXPECT_EQ(DAQmxStartTask(other.handle()), 0);
      EXPECT_EQ(DAQmxClearTask(other.handle()), 0);
      EXPECT_EQ(DAQmxClearTask(h), -50405);
      EXPECT_EQ(DAQmxClearTask(h), -200088);
      task_.reset();
    }
  }
}

// The read whose samples include sample N returns after the stall, all its
// samples delivered, while the clock counted on: 2.5 s are 2,500 samples
// more to read, and the waveform goes on.
TEST_F(ScriptedFault, AStalledReadLetsTheClockRunOn) {
  for (const std::uint64_t n : kPlaces) {
    for (const int32 per_read : kReads) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(per_read));
      start("NISIM_STALL_AFTER", std::to_string(n) + ":2.5");
      const std::uint64_t through =
          per_read == DAQmx_Val_Auto ? n / 100 * 100 + 100 : n / 300 * 300 + 300;
      const RunRead before = read_run(handle(), per_read, through);
      ASSERT_EQ(before.status, 0);
      ASSERT_EQ(before.delivered, through);
      EXPECT_EQ(available(handle()), 2500u);
      EXPECT_EQ(acquired(handle()), through + 2500);
      const RunRead after = read_run(handle(), 1000, 5000, through);
      EXPECT_EQ(after.status, 0);
      EXPECT_EQ(available(handle()), 2500u);
    }
  }
}

// A setting of these counts from the task's creation: a task made before it
// was set does not meet it.
TEST_F(ScriptedFault, ATaskKeepsTheFaultsOfItsCreation) {
  Task t;
  ASSERT_EQ(t.continuous(kRate, "Dev1/ai0:1"), 0);
  env_.set("NISIM_UNPLUG_AFTER", "0");
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  EXPECT_EQ(read_run(t.handle(), DAQmx_Val_Auto, kRun).status, 0);
  // A finite task never meets one.
  Task finite;
  ASSERT_EQ(finite.ready(kRate, 100, "Dev1/ai5"), 0);
  EXPECT_EQ(read_samples(finite.handle(), 100).status, 0);
}

class ScriptedFaultInRealTime : public DriverTest {
 protected:
  ScriptedFaultInRealTime() { env_.set("NISIM_VIRTUAL_TIME", nullptr); }
};

// A read of a count waits for the unplug's sample only, within a wide
// time-out, and delivers what came before it.
TEST_F(ScriptedFaultInRealTime, AReadOfACountMeetsTheUnplug) {
  env_.set("NISIM_UNPLUG_AFTER", "30");
  Task t;
  ASSERT_EQ(t.continuous(kRate), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const Read got = read_samples(t.handle(), 100, 60.0, 0, 100);
  EXPECT_EQ(got.status, -50405);
  ASSERT_EQ(got.samples, 30);
  EXPECT_TRUE(holds_signal(got.values.data(), 30, Signal{0, kRate}));
  EXPECT_EQ(got.values[30], kUnwritten);
}

// In real time the stalled read sleeps while the clock runs on: after a
// stall of 0.05 s at 1000 S/s at least 50 samples more are there, and the
// waveform goes on.
TEST_F(ScriptedFaultInRealTime, AStalledReadSleepsWhileTheClockRunsOn) {
  env_.set("NISIM_STALL_AFTER", "0:0.05");
  Task t;
  ASSERT_EQ(t.continuous(kRate), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const Read stalled = read_samples(t.handle(), 10, 60.0, 0, 10);
  ASSERT_EQ(stalled.status, 0);
  ASSERT_EQ(stalled.samples, 10);
  EXPECT_TRUE(holds_signal(stalled.values.data(), 10, Signal{0, kRate}));
  EXPECT_GE(available(t.handle()), 50u);
  const Read rest = read_samples(t.handle(), 10000);
  ASSERT_EQ(rest.status, 0);
  EXPECT_GE(rest.samples, 50);
  EXPECT_TRUE(holds_signal(rest.values.data(), static_cast<std::uint64_t>(rest.samples),
                           Signal{0, kRate, 10.0, 10}));
}

}  // namespace
}  // namespace nicaiu_test
