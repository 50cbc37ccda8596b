// On 32-bit Windows: the stack pointer around each export, called with its
// documented convention (tests/support/stack_probe.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "simulated_driver.h"
#include "simulated_waveform.h"
#include "stack_probe.h"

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

}  // namespace
