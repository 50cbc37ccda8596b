// Multi-channel reads in both layouts, whole and short: every value is in
// the place the driver's layout gives it and is its own channel's waveform,
// bit for bit, checked against the model written from the stand-in's
// reference (documented_sample) rather than the stand-in's own waveform code.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/standins/nicaiu/support.h"
#include "tests/support/documented_waveform.h"

namespace nicaiu_test {
namespace {

struct Layout {
  const char* name;
  const char* channels;
  std::vector<int> order;  // aiN of each channel, in the task's order
  double volts;            // the range asked for, +-volts (the device's range then clips)
  uInt64 samples;          // of the finite acquisition, per channel
  bool32 fill;
  const char* short_read;  // NISIM_SHORT_READ, or null
  int32 delivered;         // per channel, per read
  int reads;               // of a started task, one after the other
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

constexpr double kRate = 1000.0;

const Layout kLayouts[] = {
    {"FourChannelsByChannel", "Dev1/ai0:3", {0, 1, 2, 3}, 10.0, 60, 0, nullptr, 60, 1},
    {"FourChannelsByScan", "Dev1/ai0:3", {0, 1, 2, 3}, 10.0, 60, 1, nullptr, 60, 1},
    // ai3 to ai0 at +-1 V: every channel but ai0 clips at the range.
    {"DescendingClippedByChannel", "Dev1/ai3:0", {3, 2, 1, 0}, 1.0, 60, 0, nullptr, 60, 1},
    {"DescendingClippedByScan", "Dev1/ai3:0", {3, 2, 1, 0}, 1.0, 60, 1, nullptr, 60, 1},
    {"ListByChannel", "Dev1/ai5, Dev1/ai1, Dev1/ai6", {5, 1, 6}, 5.0, 40, 0, nullptr, 40, 1},
    {"ListByScan", "Dev1/ai5, Dev1/ai1, Dev1/ai6", {5, 1, 6}, 5.0, 40, 1, nullptr, 40, 1},
    // A short read by channel packs by what it delivered: channel c's sample i at c * 7 + i.
    {"ShortByChannel", "Dev1/ai0:3", {0, 1, 2, 3}, 10.0, 50, 0, "7", 7, 1},
    {"ShortByScan", "Dev1/ai0:3", {0, 1, 2, 3}, 10.0, 50, 1, "7", 7, 1},
    // The pieces of a started task go on from the last piece's end.
    {"ShortPiecesByChannel", "Dev1/ai2, Dev1/ai7", {2, 7}, 10.0, 50, 0, "9", 9, 3},
    {"ShortPiecesByScan", "Dev1/ai2, Dev1/ai7", {2, 7}, 10.0, 50, 1, "9", 9, 3},
};

// Where channel c's sample i of a read delivering k samples per channel lands.
std::size_t place(const Layout& layout, std::size_t c, std::size_t i, std::size_t k) {
  return layout.fill == DAQmx_Val_GroupByChannel ? c * k + i : i * layout.order.size() + c;
}

class Layouts : public DriverTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(Layouts, KeepEachChannelsOwnWaveformInItsPlace) {
  const Layout& layout = GetParam();
  if (layout.short_read != nullptr) env_.set("NISIM_SHORT_READ", layout.short_read);
  Task task;
  ASSERT_EQ(task.voltage(layout.channels, -layout.volts, layout.volts), 0) << error_text();
  ASSERT_EQ(task.timing(kRate, layout.samples), 0);
  if (layout.reads > 1) {
    ASSERT_EQ(DAQmxStartTask(task.handle()), 0);
  }
  const std::size_t channels = layout.order.size();
  const auto size = static_cast<uInt32>(layout.samples * channels);
  const auto k = static_cast<std::size_t>(layout.delivered);
  for (int piece = 0; piece < layout.reads; ++piece) {
    const Read got = read_samples(task.handle(), size, 10.0, layout.fill, DAQmx_Val_Auto);
    ASSERT_EQ(got.status, 0) << "piece " << piece;
    ASSERT_EQ(got.samples, layout.delivered) << "piece " << piece;
    const std::uint64_t first = static_cast<std::uint64_t>(piece) * k;
    for (std::size_t c = 0; c < channels; ++c) {
      for (std::size_t i = 0; i < k; ++i) {
        const double want =
            test_support::documented_sample(layout.order[c], first + i, kRate, layout.volts);
        EXPECT_EQ(bits(got.values[place(layout, c, i, k)]), bits(want))
            << "piece " << piece << ", channel ai" << layout.order[c] << ", sample " << first + i;
      }
    }
    for (std::size_t at = k * channels; at < size; ++at) {
      EXPECT_EQ(got.values[at], kUnwritten) << "value " << at << " past the delivered ones";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Driver, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

// The model itself tells the channels apart by their gain and clips at the
// range: a layout fault that swapped two channels' values, or a channel of
// the wrong gain, could not pass it.
TEST(SignalModel, TellsChannelsApartAndClipsToTheRange) {
  for (const auto model : {modelled_sample, test_support::documented_sample}) {
    EXPECT_GT(model(1, 25, kRate, 10.0) - model(0, 25, kRate, 10.0), 100 * kNoiseVolts);
    // At the crest (sample 25 of a 10 Hz wave at 1 kHz) channel aiC is 1 + 0.5 * C volts.
    EXPECT_NEAR(model(0, 25, kRate, 10.0), 1.0, kNoiseVolts);
    EXPECT_NEAR(model(6, 25, kRate, 10.0), 4.0, kNoiseVolts);
    EXPECT_NEAR(model(6, 75, kRate, 10.0), -4.0, kNoiseVolts);
    EXPECT_EQ(model(3, 25, kRate, 1.0), 1.0);
    EXPECT_EQ(model(3, 75, kRate, 1.0), -1.0);
    EXPECT_EQ(model(19, 25, kRate, 10.0), 10.0);
  }
}

}  // namespace
}  // namespace nicaiu_test
