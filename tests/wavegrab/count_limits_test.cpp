// A run without end past 2^31 - 1 samples per channel (a virtual 8,590 s at
// 250,000 per second, the stand-in's fastest): WavegrabProgress stays at
// 2,147,483,647 while the setting samples_read counts on, exactly, and the
// samples stay the documented waveform at their own numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/documented_waveform.h"
#include "tests/wavegrab/configurable_support.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using namespace wavegrab_test;

TEST(WavegrabWithoutEnd, ProgressSaturatesTheSettingCountsOn) {
  SimulatedAcquisitionDriver driver;
  RunWithoutEnd settings;
  settings.rate = 250000;
  settings.duration = 8590;
  const std::intptr_t handle = started(settings);
  ASSERT_NE(handle, 0);
  std::vector<double> piece(4000000);
  std::uint64_t read = 0;
  std::int32_t scans = 0;
  std::int32_t finished = 0;
  char text[512];
  while (finished == 0) {
    ASSERT_EQ(WavegrabRead(handle, -1, piece.data(), static_cast<std::int32_t>(piece.size()),
                           &scans, &finished, text, sizeof text),
              0)
        << text;
    read += static_cast<std::uint64_t>(scans);
    std::int32_t progress = -1;
    ASSERT_EQ(WavegrabProgress(handle, &progress), 0);
    ASSERT_EQ(progress, read < INT32_MAX ? static_cast<std::int32_t>(read) : INT32_MAX);
  }
  EXPECT_EQ(read, 2147500000u);
  EXPECT_EQ(number(handle, "samples_read"), 2147500000.0);
  // The last piece still the waveform, at its own sample numbers.
  const std::uint64_t first = read - static_cast<std::uint64_t>(scans);
  for (std::int32_t i = 0; i < scans; i += 997) {
    ASSERT_EQ(piece[static_cast<std::size_t>(i)],
              test_support::documented_sample(0, first + static_cast<std::uint64_t>(i), 250000, 5))
        << i;
  }
  EXPECT_EQ(WavegrabClose(handle, nullptr, 0), 0);
}

}  // namespace
