// Continuous tasks: reads of all available samples and of a count, the
// samples continuing the documented waveform bit for bit, the counts a task
// reports, its buffer by the rate or by DAQmxCfgInputBuffer, and a backlog
// beyond the buffer; in virtual time, and briefly in real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"
#include "tests/support/documented_waveform.h"

namespace nicaiu_test {
namespace {

using test_support::documented_buffer;
using test_support::documented_piece;

// Whether a read by channel of `channels` channels from ai0 holds each
// channel's samples from sample `first` on.
::testing::AssertionResult holds_channels(const Read& got, int channels, double rate,
                                          std::uint64_t first) {
  const auto n = static_cast<std::size_t>(got.samples);
  for (int c = 0; c < channels; ++c) {
    const auto result = holds_signal(got.values.data() + c * n, n, Signal{c, rate, 10.0, first});
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

class Continuous : public DriverTest {};

// In virtual time each read of all available samples gets one piece, and the
// pieces continue the waveform of a finite task sample by sample.
TEST_F(Continuous, ReadsOfAllAvailableGetOnePieceEachInVirtualTime) {
  struct Row {
    double rate;
    const char* channels;
    int first_channel, count;
  };
  const Row rows[] = {{1000.0, "Dev1/ai0", 0, 1},
                      {250000.0, "Dev1/ai0:3", 0, 4},
                      {25.0, "Dev1/ai1:2", 1, 2},
                      {5.0, "Dev1/ai0", 0, 1},
                      {333.3, "Dev1/ai0:1", 0, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rate);
    Task t;
    ASSERT_EQ(t.continuous(r.rate, r.channels), 0);
    ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
    const std::uint64_t piece = documented_piece(r.rate);
    std::uint64_t first = 0;
    for (int i = 0; i < 5; ++i) {
      const Read got = read_samples(t.handle(), static_cast<uInt32>(piece * r.count));
      ASSERT_EQ(got.status, 0);
      ASSERT_EQ(static_cast<std::uint64_t>(got.samples), piece);
      for (int c = 0; c < r.count; ++c) {
        ASSERT_TRUE(holds_signal(got.values.data() + c * piece, piece,
                                 Signal{r.first_channel + c, r.rate, 10.0, first}));
      }
      first += piece;
    }
    EXPECT_EQ(acquired(t.handle()), first);
    EXPECT_EQ(available(t.handle()), 0u);
  }
}

// A read of a count advances the clock by what it reads: nothing is left
// over, and by scan the channels interleave.
TEST_F(Continuous, ReadsOfACountGetThemAndContinueTheWaveform) {
  Task t;
  ASSERT_EQ(t.continuous(1000.0, "Dev1/ai0:1"), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  std::uint64_t first = 0;
  for (const int32 count : {250, 1, 0, 4000, 37}) {
    const Read got =
        read_samples(t.handle(), 2 * 4000 + 1, 10.0, DAQmx_Val_GroupByScanNumber, count);
    ASSERT_EQ(got.status, 0) << count;
    ASSERT_EQ(got.samples, count);
    EXPECT_TRUE(holds_signal(got.values.data(), count, Signal{0, 1000.0, 10.0, first}, 2));
    EXPECT_TRUE(holds_signal(got.values.data() + 1, count, Signal{1, 1000.0, 10.0, first}, 2));
    EXPECT_EQ(got.values[2 * count], kUnwritten);
    first += count;
    EXPECT_EQ(acquired(t.handle()), first);
    EXPECT_EQ(available(t.handle()), 0u);
  }
  // A read of all available then gets the next piece.
  const Read got = read_samples(t.handle(), 200);
  ASSERT_EQ(got.samples, 100);
  EXPECT_TRUE(holds_channels(got, 2, 1000.0, first));
}

// A week at 100 S/s in reads of 86,400
// samples: as fast as the machine can, each read's first and last sample
// where the waveform has them.
TEST_F(Continuous, AVirtualWeekRunsThrough) {
  Task t;
  ASSERT_EQ(t.continuous(100.0, "Dev1/ai3"), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const std::uint64_t week = 7ull * 86400 * 100;
  std::vector<double> data(86400);
  for (std::uint64_t first = 0; first < week; first += data.size()) {
    int32 n = 0;
    ASSERT_EQ(DAQmxReadAnalogF64(t.handle(), 86400, 10.0, 0, data.data(), 86400, &n, nullptr), 0);
    ASSERT_EQ(n, 86400);
    ASSERT_TRUE(holds_signal(data.data(), 1, Signal{3, 100.0, 10.0, first}));
    ASSERT_TRUE(holds_signal(&data.back(), 1, Signal{3, 100.0, 10.0, first + 86399}));
  }
  EXPECT_EQ(acquired(t.handle()), week);
}

// The counts: nothing before the start, the total and what is unread while
// running, the last run's total once stopped; a restart counts from 0 again
// and continues the samples after the last one the stopped run acquired.
TEST_F(Continuous, CountsAcrossAStopAndARestart) {
  ScopedEnv env{{"NISIM_STALL_AFTER", "150:0.05"}};
  Task t;
  ASSERT_EQ(t.continuous(1000.0), 0);
  EXPECT_EQ(available(t.handle()), 0u);
  EXPECT_EQ(acquired(t.handle()), 0u);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  EXPECT_EQ(acquired(t.handle()), 0u);
  // 100 read, then 100 more whose read stalls 50 samples' time.
  ASSERT_EQ(read_samples(t.handle(), 100).samples, 100);
  ASSERT_EQ(read_samples(t.handle(), 100).samples, 100);
  EXPECT_EQ(acquired(t.handle()), 250u);
  EXPECT_EQ(available(t.handle()), 50u);
  ASSERT_EQ(DAQmxStopTask(t.handle()), 0);
  EXPECT_EQ(available(t.handle()), 0u);
  EXPECT_EQ(acquired(t.handle()), 250u);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  EXPECT_EQ(acquired(t.handle()), 0u);
  const Read got = read_samples(t.handle(), 100, 10.0, 0, 30);
  ASSERT_EQ(got.samples, 30);
  EXPECT_TRUE(holds_signal(got.values.data(), 30, Signal{0, 1000.0, 10.0, 250}));
  EXPECT_EQ(acquired(t.handle()), 30u);
}

TEST_F(Continuous, TheRateAsTheTimingGaveIt) {
  Task t;
  float64 rate = 0.0;
  EXPECT_EQ(DAQmxGetSampClkRate(t.handle(), &rate), -200300);
  ASSERT_EQ(t.continuous(1234.5), 0);
  EXPECT_EQ(DAQmxGetSampClkRate(t.handle(), nullptr), -200604);
  EXPECT_NE(error_text().find("Parameter: data"), std::string::npos);
  EXPECT_EQ(DAQmxGetSampClkRate(t.handle(), &rate), 0);
  EXPECT_EQ(rate, 1234.5);
}

// The getters refuse what the others refuse.
TEST_F(Continuous, GettersRefuseNullDataAndUnknownTasks) {
  Task t;
  ASSERT_EQ(t.continuous(), 0);
  EXPECT_EQ(DAQmxGetReadAvailSampPerChan(t.handle(), nullptr), -200604);
  EXPECT_EQ(DAQmxGetReadTotalSampPerChanAcquired(t.handle(), nullptr), -200604);
  uInt32 avail = 7;
  uInt64 total = 7;
  float64 rate = 7.0;
  EXPECT_EQ(DAQmxGetReadAvailSampPerChan(nullptr, &avail), -200088);
  EXPECT_EQ(DAQmxGetReadTotalSampPerChanAcquired(nullptr, &total), -200088);
  EXPECT_EQ(DAQmxGetSampClkRate(nullptr, &rate), -200088);
  EXPECT_EQ(DAQmxCfgInputBuffer(nullptr, 100), -200088);
  EXPECT_EQ(avail, 7u);
  EXPECT_EQ(total, 7u);
  EXPECT_EQ(rate, 7.0);
}

// How large the buffer is, seen where a stall at the first sample leaves a
// backlog beyond any buffer: what is available stops at the buffer, and the
// next read's error names it.
TEST_F(Continuous, TheBufferByTheRateOrAsConfigured) {
  struct Row {
    double rate;
    uInt64 timing_samples;
    uInt32 configured;  // 0: no DAQmxCfgInputBuffer
    std::uint64_t buffer;
  };
  const Row rows[] = {
      {1.0, 2, 0, 1000},
      {100.0, 2, 0, 1000},
      {100.5, 2, 0, 10000},
      {10000.0, 1000, 0, 10000},
      {10000.1, 1000, 0, 100000},
      {250000.0, 2, 0, 100000},
      {100.0, 5000, 0, 5000},
      {250000.0, 3000000, 0, 3000000},
      {1000001.0, 2, 0, 1000000},
      {100.0, 5000, 200, 200},
      {250000.0, 2, 4000000, 4000000},
  };
  ScopedEnv env{{"NISIM_RATE_MAX", "2000000"}, {"NISIM_STALL_AFTER", "0:1e6"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rate);
    ASSERT_EQ(r.buffer,
              r.configured != 0 ? r.configured : documented_buffer(r.rate, r.timing_samples));
    Task t;
    ASSERT_EQ(t.continuous(r.rate, "Dev1/ai0", r.timing_samples), 0);
    if (r.configured != 0) {
      ASSERT_EQ(DAQmxCfgInputBuffer(t.handle(), r.configured), 0);
    }
    ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
    const std::uint64_t piece = documented_piece(r.rate);
    ASSERT_EQ(read_samples(t.handle(), static_cast<uInt32>(piece)).samples,
              static_cast<int32>(piece));
    EXPECT_EQ(available(t.handle()), r.buffer);
    EXPECT_EQ(read_samples(t.handle(), static_cast<uInt32>(piece)).status, -200279);
    EXPECT_NE(error_text().find("Buffer Size Per Channel: " + std::to_string(r.buffer)),
              std::string::npos);
  }
}

// A stall that leaves the backlog at the buffer loses nothing; one more
// sample, and the next read fails with the driver's text, delivering
// nothing, as every read after it until the task stops.
TEST_F(Continuous, ABacklogBeyondTheBufferFailsTheNextRead) {
  struct Row {
    const char* stall;
    bool overwritten;
  };
  // 1000 S/s, buffer 10,000: a stall at sample 0 after a read of 100, then
  // the next piece of 100 comes on top.
  const Row rows[] = {{"0:9.9", false}, {"0:9.901", true}, {"0:3600", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stall);
    ScopedEnv env{{"NISIM_STALL_AFTER", r.stall}};
    Task t;
    ASSERT_EQ(t.continuous(1000.0), 0);
    ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
    ASSERT_EQ(read_samples(t.handle(), 100).samples, 100);
    const Read got = read_samples(t.handle(), 10000);
    if (!r.overwritten) {
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.samples, 10000);
      EXPECT_TRUE(holds_signal(got.values.data(), 10000, Signal{0, 1000.0, 10.0, 100}));
      continue;
    }
    EXPECT_EQ(got.status, -200279);
    EXPECT_EQ(got.samples, 0);
    EXPECT_EQ(got.values[0], kUnwritten);
    const std::string text = error_text();
    EXPECT_EQ(text.rfind("Attempted to read samples that are no longer available. The requested "
                         "sample was previously available, but has since been overwritten.\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("DAQmxCfgInputBuffer"), std::string::npos) << text;
    EXPECT_NE(text.find("Function: DAQmxReadAnalogF64"), std::string::npos);
    EXPECT_NE(text.find("Samples Per Channel Already Read: 100"), std::string::npos) << text;
    EXPECT_NE(text.find("Status Code: -200279"), std::string::npos);
    EXPECT_EQ(read_samples(t.handle(), 10000, 10.0, 0, 10).status, -200279);
    // The loss: what was acquired and not read.
    const uInt64 total = acquired(t.handle());
    EXPECT_GT(total, 100u + 10000u);
    ASSERT_EQ(DAQmxStopTask(t.handle()), 0);
    ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
    const Read next = read_samples(t.handle(), 100);
    ASSERT_EQ(next.status, 0);
    ASSERT_EQ(next.samples, 100);
    EXPECT_TRUE(holds_signal(next.values.data(), 100, Signal{0, 1000.0, 10.0, total}));
  }
}

TEST_F(Continuous, AReadOfAllAvailableMustFitTheArray) {
  Task t;
  ASSERT_EQ(t.continuous(1000.0, "Dev1/ai0:1"), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const Read got = read_samples(t.handle(), 199);
  EXPECT_EQ(got.status, -200229);
  EXPECT_EQ(got.values[0], kUnwritten);
  EXPECT_NE(error_text().find("Required Buffer Size in Samples: 200"), std::string::npos);
}

TEST_F(Continuous, TheInputBufferIsSetWhileStopped) {
  Task t;
  ASSERT_EQ(t.continuous(), 0);
  EXPECT_EQ(DAQmxCfgInputBuffer(t.handle(), 0), -200077);
  EXPECT_NE(error_text().find("Property: Buf.Input.BufSize"), std::string::npos);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  EXPECT_EQ(DAQmxCfgInputBuffer(t.handle(), 5000), -200479);
  ASSERT_EQ(DAQmxStopTask(t.handle()), 0);
  EXPECT_EQ(DAQmxCfgInputBuffer(t.handle(), 5000), 0);
}

// A continuous task takes no finite count: its timing call's count only
// sizes the buffer, whatever the smallest finite count.
TEST_F(Continuous, TheTimingCountIsNoFiniteCount) {
  ScopedEnv env{{"NISIM_MIN_SAMPLES", "1000"}};
  Task t;
  ASSERT_EQ(t.continuous(1000.0, "Dev1/ai0", 0), 0);
  EXPECT_EQ(DAQmxStartTask(t.handle()), 0);
}

class ContinuousInRealTime : public DriverTest {
 protected:
  ContinuousInRealTime() { env_.set("NISIM_VIRTUAL_TIME", nullptr); }
};

// Short reads with a wide time-out: the count read waits for its samples,
// the read of all available takes what is there, and both continue the
// waveform; what is acquired is at least what was read.
TEST_F(ContinuousInRealTime, ReadsContinueTheWaveform) {
  Task t;
  ASSERT_EQ(t.continuous(1000.0, "Dev1/ai0:1"), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const Read counted = read_samples(t.handle(), 2 * 20, 10.0, 0, 20);
  ASSERT_EQ(counted.status, 0);
  ASSERT_EQ(counted.samples, 20);
  EXPECT_TRUE(holds_channels(counted, 2, 1000.0, 0));
  const Read rest = read_samples(t.handle(), 2 * 10000);
  ASSERT_EQ(rest.status, 0);
  EXPECT_TRUE(holds_channels(rest, 2, 1000.0, 20));
  EXPECT_GE(acquired(t.handle()), 20u + static_cast<uInt64>(rest.samples));
}

// At 1 S/s no sample comes within a time-out of 0: the count read ends with
// -200284 and what came, nothing.
TEST_F(ContinuousInRealTime, ACountThatDoesNotComeTimesOut) {
  Task t;
  ASSERT_EQ(t.continuous(1.0), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  const Read got = read_samples(t.handle(), 100, 0.0, 0, 100);
  EXPECT_EQ(got.status, -200284);
  EXPECT_EQ(got.samples, 0);
  EXPECT_NE(error_text().find("Samples Requested Per Channel: 100"), std::string::npos);
}

}  // namespace
}  // namespace nicaiu_test
