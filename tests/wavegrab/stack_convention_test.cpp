// On 32-bit Windows: the stack pointer around each export, called with its
// documented convention (tests/support/stack_probe.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "documented_waveform.h"
#include "simulated_driver.h"
#include "simulated_waveform.h"
#include "stack_probe.h"
#include "wavegrab.h"

namespace {

using test_support::stack_change;
using test_support::word_of;

void* export_named(const char* name) {
  const HMODULE library = LoadLibraryA("Wavegrab.dll");
  return library == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(library, name));
}

TEST(WavegrabStackConvention, VoltBurstRemovesItsTwentyBytes) {
  void* const volt_burst = export_named("VoltBurst");
  ASSERT_NE(volt_burst, nullptr);
  wavegrab_test::SimulatedAcquisitionDriver driver;
  double samples[10] = {};
  const double rate = 1000.0;
  std::uint32_t rate_words[2];
  std::memcpy(rate_words, &rate, sizeof rate);
  // rate (two words, low first), samplesPerChannel, dataToRead, len
  const std::uint32_t words[] = {rate_words[0], rate_words[1], 10, word_of(samples), 10};

  EXPECT_EQ(stack_change(volt_burst, words, 5), 0);
  // The call took its arguments where the convention puts them.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(samples[k], nisim::simulated_sample(0, k, rate, -5.0, 5.0)) << "sample " << k;
  }
}

TEST(WavegrabStackConvention, LVDLLStatusLeavesItsTwelveBytesToTheCaller) {
  void* const status = export_named("LVDLLStatus");
  ASSERT_NE(status, nullptr);
  char text[64] = {};
  void* module = nullptr;
  // statusText, statusTextLen, runtimeModule
  const std::uint32_t words[] = {word_of(text), sizeof text, word_of(&module)};

  EXPECT_EQ(stack_change(status, words, 3), -12);
  EXPECT_NE(text[0], '\0');
  EXPECT_EQ(module, reinterpret_cast<void*>(GetModuleHandleA("nicaiu.dll")));
}

// The argument words of a call, a double as two (low first).
class Words {
 public:
  Words& word(std::uint32_t value) {
    words_.push_back(value);
    return *this;
  }
  Words& pointer(const void* value) { return word(word_of(value)); }
  Words& handle(std::intptr_t value) { return word(static_cast<std::uint32_t>(value)); }
  Words& number(double value) {
    std::uint32_t halves[2];
    std::memcpy(halves, &value, sizeof value);
    return word(halves[0]).word(halves[1]);
  }
  const std::uint32_t* data() const { return words_.data(); }
  std::uint32_t count() const { return static_cast<std::uint32_t>(words_.size()); }

 private:
  std::vector<std::uint32_t> words_;
};

// A cdecl export leaves every argument word to the caller. Its result (EAX).
std::int32_t cdecl_call(const char* name, const Words& words) {
  void* const function = export_named(name);
  EXPECT_NE(function, nullptr) << name;
  if (function == nullptr) return 1;
  std::uint32_t result = 1;
  EXPECT_EQ(stack_change(function, words.data(), words.count(), &result),
            -4 * static_cast<std::int32_t>(words.count()))
      << name;
  return static_cast<std::int32_t>(result);
}

TEST(WavegrabStackConvention, ConfigurableExportsLeaveTheirArgumentsToTheCaller) {
  wavegrab_test::SimulatedAcquisitionDriver driver;
  constexpr double kRate = 1000.0;
  const char channels[] = "Dev1/ai1:0";
  char text[256] = "unchanged";

  std::intptr_t acquisition = 0;
  EXPECT_EQ(cdecl_call("WavegrabNew", Words().pointer(&acquisition)), 0);
  ASSERT_NE(acquisition, 0);
  double data[20];
  std::int32_t samples = -1;
  // handle, channels, terminalConfig, minVolts, maxVolts, rate, samplesPerChannel
  const auto settings = [&] {
    return Words()
        .handle(acquisition)
        .pointer(channels)
        .word(static_cast<std::uint32_t>(-1))
        .number(-5.0)
        .number(5.0)
        .number(kRate)
        .word(10);
  };
  const Words acquire =
      settings().number(-1.0).pointer(data).word(20).pointer(&samples).pointer(text).word(
          sizeof text);
  EXPECT_EQ(cdecl_call("WavegrabAcquire", acquire), 0) << text;
  ASSERT_EQ(samples, 10);
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(data[c * 10 + k], test_support::documented_sample(1 - c, k, kRate, 5.0))
          << "channel " << c << ", sample " << k;
    }
  }
  std::int32_t progress = -1;
  EXPECT_EQ(cdecl_call("WavegrabProgress", Words().handle(acquisition).pointer(&progress)), 0);
  EXPECT_EQ(progress, 10);
  const Words close = Words().handle(acquisition).pointer(text).word(sizeof text);
  EXPECT_EQ(cdecl_call("WavegrabClose", close), 0);
  EXPECT_STREQ(text, "");

  EXPECT_EQ(cdecl_call("WavegrabNew", Words().pointer(&acquisition)), 0);
  EXPECT_EQ(cdecl_call("WavegrabOpen", settings().pointer(text).word(sizeof text)), 0) << text;
  double piece[8];
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  const Words read = Words()
                         .handle(acquisition)
                         .number(-1.0)
                         .pointer(piece)
                         .word(8)
                         .pointer(&scans)
                         .pointer(&finished)
                         .pointer(text)
                         .word(sizeof text);
  EXPECT_EQ(cdecl_call("WavegrabRead", read), 0) << text;
  ASSERT_EQ(scans, 4);
  EXPECT_EQ(finished, 0);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(piece[k], test_support::documented_sample(1 - k % 2, k / 2, kRate, 5.0)) << k;
  }
  EXPECT_EQ(cdecl_call("WavegrabCancel", Words().handle(acquisition)), 0);
  EXPECT_EQ(cdecl_call("WavegrabRead", read), WAVEGRAB_E_CANCELLED);
  EXPECT_EQ(finished, 1);
  EXPECT_STREQ(text, "Wavegrab: the acquisition was cancelled");
  EXPECT_EQ(
      cdecl_call("WavegrabClose", Words().handle(acquisition).pointer(text).word(sizeof text)), 0);

  char names[64];
  std::int32_t count = -1;
  const Words expand = Words().pointer(channels).pointer(names).word(sizeof names).pointer(&count);
  EXPECT_EQ(cdecl_call("WavegrabExpandChannels", expand), 0);
  EXPECT_STREQ(names, "Dev1/ai1, Dev1/ai0");
  EXPECT_EQ(count, 2);
  char list[512];
  const Words list_devices =
      Words().pointer(list).word(sizeof list).pointer(text).word(sizeof text);
  EXPECT_EQ(cdecl_call("WavegrabListDevices", list_devices), 0) << text;
  EXPECT_EQ(std::string(list).rfind("Dev1\t", 0), 0u) << list;
  char version[16];
  EXPECT_EQ(cdecl_call("WavegrabVersion", Words().pointer(version).word(sizeof version)),
            WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH);
  EXPECT_STREQ(version, WAVEGRAB_VERSION_STRING);
}

}  // namespace
