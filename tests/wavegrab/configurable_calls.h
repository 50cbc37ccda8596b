// The configurable exports called one after another as a caller of the
// platform's convention calls them, for the calling-convention tests of both
// bitnesses: `Call` builds a call's arguments (word, pointer, handle,
// number, in order) and `call_export(name, call)` makes it, checks what the
// convention asks of the export and returns its 32-bit result. Each answer
// shows that every argument arrived where it belongs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/documented_waveform.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace wavegrab_test {

// Runs two acquisitions in turn against one simulated driver, then the exports that need no
// handle. The first is acquired whole in a single call and closed; the second is opened, read in
// part, cancelled, read again and closed. Both keep their handle in the same variable, from which
// the settings lambda builds the shared leading arguments. Call must be named by the user of the
// template, while the type of call_export is deduced.
template <typename Call, typename CallExport>
void check_configurable_exports(CallExport call_export) {
  wavegrab_test::SimulatedAcquisitionDriver driver;
  constexpr double kRate = 1000.0;
  const char channels[] = "Dev1/ai1:0";
  char text[256] = "unchanged";

  std::intptr_t acquisition = 0;
  EXPECT_EQ(call_export("WavegrabNew", Call().pointer(&acquisition)), 0);
  // Fatal checks return from this function only, so a caller goes on after it unless it looks for
  // the failure itself.
  ASSERT_NE(acquisition, 0);
  double data[20];
  std::int32_t samples = -1;
  // handle, channels, terminalConfig, minVolts, maxVolts, rate, samplesPerChannel
  const auto settings = [&] {
    // The capture is by reference, so each use reads the handle held at that moment. The open
    // below therefore gets the second handle without a new lambda.
    return Call()
        .handle(acquisition)
        .pointer(channels)
        .word(static_cast<std::uint32_t>(-1))
        .number(-5.0)
        .number(5.0)
        .number(kRate)
        .word(10);
  };
  // word(20) is the capacity of data in elements over both channels: 2 channels of 10 samples fill
  // it exactly.
  const Call acquire =
      settings().number(-1.0).pointer(data).word(20).pointer(&samples).pointer(text).word(
          sizeof text);
  EXPECT_EQ(call_export("WavegrabAcquire", acquire), 0) << text;
  ASSERT_EQ(samples, 10);
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 10; ++k) {
      // The first block of ten belongs to ai1 and the second to ai0, so c = 0 is compared with
      // channel 1.
      EXPECT_EQ(data[c * 10 + k], test_support::documented_sample(1 - c, k, kRate, 5.0))
          << "channel " << c << ", sample " << k;
    }
  }
  std::int32_t progress = -1;
  EXPECT_EQ(call_export("WavegrabProgress", Call().handle(acquisition).pointer(&progress)), 0);
  EXPECT_EQ(progress, 10);
  const Call close = Call().handle(acquisition).pointer(text).word(sizeof text);
  EXPECT_EQ(call_export("WavegrabClose", close), 0);
  EXPECT_STREQ(text, "");

  // The first handle was closed above, so its variable can be reused without losing an open
  // acquisition.
  EXPECT_EQ(call_export("WavegrabNew", Call().pointer(&acquisition)), 0);
  EXPECT_EQ(call_export("WavegrabOpen", settings().pointer(text).word(sizeof text)), 0) << text;
  double piece[8];
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  const Call read = Call()
                        .handle(acquisition)
                        .number(-1.0)
                        .pointer(piece)
                        .word(8)
                        .pointer(&scans)
                        .pointer(&finished)
                        .pointer(text)
                        .word(sizeof text);
  EXPECT_EQ(call_export("WavegrabRead", read), 0) << text;
  // Four scans of two channels fill the 8 elements. The check is fatal because piece is
  // uninitialised and the loop reads all of it.
  ASSERT_EQ(scans, 4);
  EXPECT_EQ(finished, 0);
  for (int k = 0; k < 8; ++k) {
    // One scan follows another: piece[2] is ai1 and piece[3] is ai0, both of scan 1.
    EXPECT_EQ(piece[k], test_support::documented_sample(1 - k % 2, k / 2, kRate, 5.0)) << k;
  }
  EXPECT_EQ(call_export("WavegrabCancel", Call().handle(acquisition)), 0);
  // The second read passes the same addresses, so finished turns from 0 to 1 and text receives the
  // message checked below.
  EXPECT_EQ(call_export("WavegrabRead", read), WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(finished, 1);
  EXPECT_STREQ(text, "Wavegrab: the acquisition was cancelled");
  EXPECT_EQ(
      call_export("WavegrabClose", Call().handle(acquisition).pointer(text).word(sizeof text)), 0);

  char names[64];
  std::int32_t count = -1;
  // The count comes back through a pointer, apart from the status, and names receives the channels
  // in the order given, not sorted.
  const Call expand = Call().pointer(channels).pointer(names).word(sizeof names).pointer(&count);
  EXPECT_EQ(call_export("WavegrabExpandChannels", expand), 0);
  EXPECT_STREQ(names, "Dev1/ai1, Dev1/ai0");
  EXPECT_EQ(count, 2);
  char list[512];
  const Call list_devices = Call().pointer(list).word(sizeof list).pointer(text).word(sizeof text);
  EXPECT_EQ(call_export("WavegrabListDevices", list_devices), 0) << text;
  EXPECT_EQ(std::string(list).rfind("Dev1\t", 0), 0u) << list;
  char version[16];
  EXPECT_EQ(call_export("WavegrabVersion", Call().pointer(version).word(sizeof version)),
            WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH);
  EXPECT_STREQ(version, WAVEGRAB_VERSION_STRING);
}

}  // namespace wavegrab_test
