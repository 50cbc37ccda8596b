// Pacing: when a read's samples are there, time-outs in virtual time with the
// samples acquired within them, and reads that a stop or clear ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "standins/nicaiu/pacing.h"
#include "tests/standins/nicaiu/support.h"
#include "tests/support/test_thread.h"

namespace nicaiu_test {
namespace {

using nisim::plan_read;
using nisim::ReadPlan;

TEST(Pacing, PlanOfARead) {
  struct Row {
    double elapsed, rate;
    std::uint64_t pos, end;
    double timeout;
    ReadPlan plan;
  };
  const Row rows[] = {
      // From the start: N samples take N / rate seconds.
      {0.0, 1000.0, 0, 100, 10.0, {100, 0.1, false}},
      {0.0, 100.0, 0, 1000, 10.0, {1000, 10.0, false}},  // exactly the time-out
      // Longer than the time-out: what arrived within it.
      {0.0, 50.0, 0, 1000, 10.0, {500, 10.0, true}},
      {0.0, 3.0, 0, 100, 1.5, {4, 1.5, true}},  // floor(4.5)
      {0.0, 1000.0, 0, 100, 0.0, {0, 0.0, true}},
      // Infinite wait.
      {0.0, 1.0, 0, 1000000, -1.0, {1000000, 1000000.0, false}},
      // Samples already acquired: no wait.
      {2.0, 1000.0, 0, 100, 0.0, {100, 0.0, false}},
      {0.05, 1000.0, 0, 50, 10.0, {50, 0.0, false}},
      // Part of them acquired.
      {0.5, 100.0, 20, 100, 10.0, {100, 0.5, false}},
      {0.5, 100.0, 20, 100, 0.25, {75, 0.25, true}},
      // Nothing new within the time-out: no sample is delivered twice.
      {0.5, 1.0, 3, 10, 0.1, {3, 0.1, true}},
  };
  for (const Row& r : rows) {
    const ReadPlan p = plan_read(r.elapsed, r.rate, r.pos, r.end, r.timeout);
    EXPECT_EQ(p.end, r.plan.end) << r.elapsed << " " << r.rate << " " << r.end;
    EXPECT_DOUBLE_EQ(p.wait_seconds, r.plan.wait_seconds) << r.elapsed << " " << r.end;
    EXPECT_EQ(p.timed_out, r.plan.timed_out) << r.elapsed << " " << r.end;
  }
}

class VirtualTime : public DriverTest {};

// Wavegrab's slow case: 1000 samples at 50 S/s with a 10 s time-out.
TEST_F(VirtualTime, ATimedOutReadDeliversTheSamplesOfTheTimeOut) {
  Task t;
  ASSERT_EQ(t.voltage("Dev1/ai0", -5.0, 5.0), 0);
  ASSERT_EQ(t.timing(50.0, 1000), 0);
  const auto before = std::chrono::steady_clock::now();
  const Read got = read_samples(t.handle(), 1000);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));  // no sleep
  EXPECT_EQ(got.status, -200284);
  EXPECT_EQ(got.samples, 500);
  ASSERT_TRUE(holds_signal(got.values.data(), 500, Signal{0, 50.0, 5.0}));
  for (std::size_t k = 500; k < 1000; ++k) ASSERT_EQ(got.values[k], kUnwritten) << k;
  const std::string text = error_text();
  EXPECT_EQ(text.rfind("Some or all of the samples requested have not yet been acquired.\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("Function: DAQmxReadAnalogF64"), std::string::npos);
  EXPECT_NE(text.find("Time-out (s): 10"), std::string::npos);
  EXPECT_NE(text.find("Samples Read Per Channel: 500"), std::string::npos);
  EXPECT_NE(text.find("Status Code: -200284"), std::string::npos);
  // The auto-started task ended with its read: the channel is free.
  Task other;
  ASSERT_EQ(other.ready(50.0, 10), 0);
  EXPECT_EQ(DAQmxStartTask(other.handle()), 0);
}

TEST_F(VirtualTime, TimePassesOnlyInReadsOfAStartedTask) {
  Task t;
  ASSERT_EQ(t.ready(10.0, 100), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  std::vector<double> data(100, kUnwritten);
  int32 n = 0;
  // 5 s pass in this read, which gets the 50 samples of those 5 s.
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 5.0, 0, data.data(), 100, &n, nullptr), -200284);
  EXPECT_EQ(n, 50);
  // The other 50 need 5 s more: within a 10 s time-out.
  EXPECT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10.0, 0, data.data() + 50, 50, &n, nullptr), 0);
  EXPECT_EQ(n, 50);
  EXPECT_TRUE(holds_signal(data.data(), 100, Signal{0, 10.0}));
}

TEST_F(VirtualTime, AZeroTimeOutGetsWhatIsThere) {
  Task t;
  ASSERT_EQ(t.ready(1000.0, 100), 0);
  const Read got = read_samples(t.handle(), 100, 0.0);
  EXPECT_EQ(got.status, -200284);
  EXPECT_EQ(got.samples, 0);
  EXPECT_EQ(got.values[0], kUnwritten);
}

TEST_F(VirtualTime, WaitingForeverGetsEverything) {
  Task t;
  ASSERT_EQ(t.ready(1.0, 5000), 0);  // 5000 s of acquisition
  const Read got = read_samples(t.handle(), 5000, -1.0);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 5000);
}

TEST_F(VirtualTime, ATimedOutMultiChannelReadIsLaidOutByTheSamplesRead) {
  Task t;
  ASSERT_EQ(t.ready(10.0, 100, "Dev1/ai0:1"), 0);
  const Read got = read_samples(t.handle(), 200, 2.0);
  EXPECT_EQ(got.status, -200284);
  ASSERT_EQ(got.samples, 20);
  EXPECT_TRUE(holds_signal(got.values.data(), 20, Signal{0, 10.0}));
  EXPECT_TRUE(holds_signal(got.values.data() + 20, 20, Signal{1, 10.0}));
  EXPECT_EQ(got.values[40], kUnwritten);
}

class RealTime : public DriverTest {
 protected:
  RealTime() { env_.set("NISIM_VIRTUAL_TIME", nullptr); }
};

// A short real-time read succeeds (its duration is not measured).
TEST_F(RealTime, AShortReadSucceeds) {
  Task t;
  ASSERT_EQ(t.ready(1000.0, 5), 0);
  const Read got = read_samples(t.handle(), 5);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 5);
  EXPECT_TRUE(holds_signal(got.values.data(), 5, Signal{}));
}

// A read waiting for a day of samples ends when another thread stops the
// task; the waiting read holds no lock the stop needs.
TEST_F(RealTime, AStopEndsAWaitingRead) {
  Task t;
  ASSERT_EQ(t.ready(1.0, 86400), 0);
  std::vector<double> data(86400, kUnwritten);
  std::atomic<bool> done{false};
  int32 status = 0;
  int32 n = -1;
  test_support::Thread reader([&] {
    status = DAQmxReadAnalogF64(t.handle(), -1, -1.0, 0, data.data(), 86400, &n, nullptr);
    done = true;
  });
  // A stop before the read began would let the read start the task again,
  // so stop until the read has ended.
  while (!done) {
    EXPECT_EQ(DAQmxStopTask(t.handle()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reader.join();
  EXPECT_EQ(status, -200010);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(data[0], kUnwritten);
}

TEST_F(RealTime, AClearEndsAWaitingRead) {
  TaskHandle h = nullptr;
  ASSERT_EQ(DAQmxCreateTask("", &h), 0);
  ASSERT_EQ(DAQmxCreateAIVoltageChan(h, "Dev1/ai0", "", -1, -10, 10, 10348, nullptr), 0);
  ASSERT_EQ(DAQmxCfgSampClkTiming(h, "", 1.0, 10280, 10178, 86400), 0);
  std::vector<double> data(86400, kUnwritten);
  int32 status = 0;
  test_support::Thread reader([&] {
    int32 n = 0;
    status = DAQmxReadAnalogF64(h, -1, -1.0, 0, data.data(), 86400, &n, nullptr);
  });
  EXPECT_EQ(DAQmxClearTask(h), 0);
  reader.join();
  EXPECT_EQ(status, -200088);  // before or during its wait, the task is gone
}

}  // namespace
}  // namespace nicaiu_test
