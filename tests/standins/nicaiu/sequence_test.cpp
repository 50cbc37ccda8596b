// The driver sequences the kit makes succeed on the default device and
// deliver the simulated waveform bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "standins/nicaiu/simulated_waveform.h"
#include "tests/standins/nicaiu/support.h"
#include "tests/support/documented_waveform.h"

namespace nicaiu_test {
namespace {

using nisim::simulated_sample;

class Sequence : public DriverTest {};

// VoltBurst's calls: create, channel (+-10 V), timing, start, read everything, stop, clear.
TEST_F(Sequence, ConsoleProgramSequenceDeliversTheWaveform) {
  TaskHandle task = nullptr;
  ASSERT_EQ(DAQmxCreateTask("", &task), 0);
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -10.0, 10.0,
                                     DAQmx_Val_Volts, nullptr),
            0);
  ASSERT_EQ(DAQmxCfgSampClkTiming(task, "", 1000.0, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 100),
            0);
  ASSERT_EQ(DAQmxStartTask(task), 0);
  const Read got = read_samples(task, 100);
  ASSERT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 100);
  EXPECT_TRUE(holds_signal(got.values.data(), 100, Signal{0, 1000.0, 10.0}));
  EXPECT_EQ(DAQmxStopTask(task), 0);
  EXPECT_EQ(DAQmxClearTask(task), 0);
}

// Wavegrab's calls: no start (the read starts the task), +-5 V, clear without stop.
TEST_F(Sequence, LibraryProcedureSequenceDeliversTheWaveform) {
  TaskHandle task = nullptr;
  ASSERT_EQ(DAQmxCreateTask("", &task), 0);
  ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -5.0, 5.0,
                                     DAQmx_Val_Volts, nullptr),
            0);
  ASSERT_EQ(DAQmxCfgSampClkTiming(task, "", 2000.0, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 1000),
            0);
  const Read got = read_samples(task, 1000);
  ASSERT_EQ(got.status, 0);
  EXPECT_EQ(got.samples, 1000);
  ASSERT_TRUE(holds_signal(got.values.data(), 1000, Signal{0, 2000.0, 5.0}));
  // The read's auto-start ended with the read: the channel is free again.
  {
    Task other;
    ASSERT_EQ(other.ready(1000.0, 10), 0);
    EXPECT_EQ(DAQmxStartTask(other.handle()), 0);
  }
  EXPECT_EQ(DAQmxClearTask(task), 0);
  EXPECT_EQ(DAQmxClearTask(task), -200088);  // a cleared handle is invalid
}

// Every auto-started read is a new acquisition from sample 0.
TEST_F(Sequence, EachAutoStartedReadStartsAgainFromTheFirstSample) {
  Task task;
  ASSERT_EQ(task.ready(100.0, 20, "Dev1/ai3"), 0);
  for (int round = 0; round < 2; ++round) {
    const Read got = read_samples(task.handle(), 20);
    ASSERT_EQ(got.status, 0);
    ASSERT_EQ(got.samples, 20);
    EXPECT_TRUE(holds_signal(got.values.data(), 20, Signal{3, 100.0})) << "round " << round;
  }
}

// An explicitly started task is read in pieces; the sample count goes on.
TEST_F(Sequence, ReadsOfAStartedTaskContinueWhereTheLastEnded) {
  Task task;
  ASSERT_EQ(task.ready(500.0, 100, "Dev1/ai1"), 0);
  ASSERT_EQ(DAQmxStartTask(task.handle()), 0);
  std::vector<double> data(100, kUnwritten);
  int32 read = 0;
  ASSERT_EQ(DAQmxReadAnalogF64(task.handle(), 30, 10.0, 0, data.data(), 100, &read, nullptr), 0);
  ASSERT_EQ(read, 30);
  ASSERT_EQ(DAQmxReadAnalogF64(task.handle(), -1, 10.0, 0, data.data() + 30, 70, &read, nullptr),
            0);
  ASSERT_EQ(read, 70);
  EXPECT_TRUE(holds_signal(data.data(), 100, Signal{1, 500.0}));
  // Everything read: -1 now reads nothing; one more sample will never come.
  ASSERT_EQ(DAQmxReadAnalogF64(task.handle(), -1, 10.0, 0, data.data(), 100, &read, nullptr), 0);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(DAQmxReadAnalogF64(task.handle(), 1, 10.0, 0, data.data(), 100, &read, nullptr),
            -200278);
  EXPECT_EQ(DAQmxStartTask(task.handle()), 0);  // already running: nothing to do
  EXPECT_EQ(DAQmxStopTask(task.handle()), 0);
  EXPECT_EQ(DAQmxStopTask(task.handle()), 0);  // already stopped: nothing to do
}

// Both layouts of a three-channel read.
TEST_F(Sequence, FillModesLayOutSeveralChannels) {
  Task task;
  ASSERT_EQ(task.ready(1000.0, 50, "Dev1/ai2:0"), 0);  // ai2, ai1, ai0 in this order
  const int order[] = {2, 1, 0};
  for (const bool32 fill : {DAQmx_Val_GroupByChannel, bool32{1}}) {
    const Read got = read_samples(task.handle(), 150, 10.0, fill);
    ASSERT_EQ(got.status, 0);
    ASSERT_EQ(got.samples, 50);
    for (std::size_t c = 0; c < 3; ++c) {
      // Grouped: each channel's 50 in a row; interleaved: one of each in turn.
      const double* first = got.values.data() + (fill == 0 ? c * 50 : c);
      EXPECT_TRUE(holds_signal(first, 50, Signal{order[c], 1000.0}, fill == 0 ? 1 : 3))
          << "fill=" << fill << " c=" << c;
    }
  }
}

// Channel lists, case-insensitive device names, a second device.
TEST_F(Sequence, ChannelListsAndSeveralDevices) {
  ScopedEnv env{{"NISIM_DEVICES", "Dev1:2, PXI1Slot2:16"}};
  Task task;
  ASSERT_EQ(task.ready(100.0, 4, "dev1/AI1, PXI1Slot2/ai15"), 0) << error_text();
  const Read got = read_samples(task.handle(), 8, 1.0, 1);
  ASSERT_EQ(got.status, 0);
  ASSERT_EQ(got.samples, 4);
  EXPECT_TRUE(holds_signal(got.values.data(), 4, Signal{1, 100.0}, 2));
  EXPECT_TRUE(holds_signal(got.values.data() + 1, 4, Signal{15, 100.0}, 2));
}

// The smallest range that holds min..max is the channel's, and clips it.
TEST_F(Sequence, TheSmallestCoveringRangeClipsTheSignal) {
  struct Row {
    double min, max, range;
  };
  for (const Row row :
       {Row{-0.1, 0.1, 0.2}, Row{-0.2, 0.2, 0.2}, Row{0.0, 0.5, 1.0}, Row{-1.0, 1.0, 1.0},
        Row{-1.5, 0.0, 5.0}, Row{-5.0, 5.0, 5.0}, Row{-10.0, 6.0, 10.0}}) {
    Task task;
    ASSERT_EQ(task.voltage("Dev1/ai7", row.min, row.max), 0) << row.min << ".." << row.max;
    ASSERT_EQ(task.timing(1000.0, 200), 0);
    const Read got = read_samples(task.handle(), 200);
    ASSERT_EQ(got.status, 0);
    EXPECT_TRUE(holds_signal(got.values.data(), 200, Signal{7, 1000.0, row.range}));
    const auto [lowest_at, highest_at] = std::minmax_element(got.values.begin(), got.values.end());
    const double lowest = std::min(0.0, *lowest_at);
    const double highest = std::max(0.0, *highest_at);
    // Channel 7's amplitude is 4.5 V: the +-0.2 V and +-1 V ranges clip it.
    if (row.range < 4.5) {
      EXPECT_EQ(highest, row.range);
      EXPECT_EQ(lowest, -row.range);
    } else {
      EXPECT_GT(highest, 4.4);
      EXPECT_LT(lowest, -4.4);
    }
  }
}

// Values computed once and written down: any platform, compiler or option
// that changes the arithmetic shows here, in the waveform header the kit's
// tests compute with and in the model written from the reference alike.
TEST(Waveform, KnownValues) {
  struct Row {
    int channel;
    std::uint64_t k;
    double rate, range;
    std::uint64_t bits;
  };
  const Row rows[] = {
      {0, 0ULL, 1000, 10, 0x3f491ee362aee0b6ULL},            // 0.00076662161642728518
      {0, 1ULL, 1000, 10, 0x3fb41abf2b955e50ULL},            // 0.078533123150344553
      {0, 25ULL, 1000, 10, 0x3ff00116cee2b7d5ULL},           // 1.0002658921689449
      {0, 50ULL, 1000, 10, 0x3f3e39597aeaeb2bULL},           // 0.00046118197034743469
      {0, 75ULL, 1000, 10, 0xbfefff4787b73c8cULL},           // -0.99991203791604866
      {0, 99ULL, 1000, 10, 0xbfb4314771a865deULL},           // -0.0788769390568613
      {3, 12345ULL, 44100, 10, 0xc00339ad04cb99fdULL},       // -2.403162038291383
      {7, 1ULL, 250000, 10, 0x3f4521ffd7d8c2eaULL},          // 0.00064492218343134328
      {7, 49ULL, 1000, 5, 0x3fd6a1ede5a98752ULL},            // 0.35363337924910809
      {5, 123456789ULL, 1.5, 10, 0xbf4de90f512c831bULL},     // -0.00091279266266406105
      {1, 3ULL, 3, 0.2, 0x3f316a96638ba42dULL},              // 0.00026575252154132056
      {2, 4294967295ULL, 250000, 1, 0xbff0000000000000ULL},  // -1
      {6, 777ULL, 0.7, 10, 0xbf2919fbf484ee5eULL},           // -0.00019150925278120767
      {4, 42ULL, 12345.678, 5, 0x3fe85ab32de12339ULL},       // 0.76107176743344163
  };
  for (const Row& r : rows) {
    EXPECT_EQ(bits(simulated_sample(r.channel, r.k, r.rate, -r.range, r.range)), r.bits)
        << "channel " << r.channel << " k " << r.k << " rate " << r.rate;
    EXPECT_EQ(bits(test_support::documented_sample(r.channel, r.k, r.rate, r.range)), r.bits)
        << "documented: channel " << r.channel << " k " << r.k << " rate " << r.rate;
  }
}

TEST(Waveform, IsATenHertzWaveOfTheChannelsAmplitudeWithMillivoltNoise) {
  for (int c = 0; c < 8; ++c) {
    for (std::uint64_t k = 0; k < 4000; ++k) {
      const double v = simulated_sample(c, k, 1000.0, -10.0, 10.0);
      EXPECT_NEAR(v, modelled_sample(c, k, 1000.0, 10.0), kNoiseVolts);
    }
  }
  // The noise differs between channels and samples.
  EXPECT_NE(simulated_sample(0, 0, 1000.0, -10, 10), simulated_sample(1, 0, 1000.0, -10, 10));
  EXPECT_NE(simulated_sample(0, 0, 1000.0, -10, 10), simulated_sample(0, 100, 1000.0, -10, 10));
}

}  // namespace
}  // namespace nicaiu_test
