// On 32-bit Windows: the stack pointer around each export, called with its
// documented convention (tests/support/stack_probe.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "standins/nicaiu/simulated_waveform.h"
#include "tests/support/stack_probe.h"
#include "tests/wavegrab/configurable_calls.h"
#include "tests/wavegrab/simulated_driver.h"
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
  wavegrab_test::check_configurable_exports<Words>(cdecl_call);
}

}  // namespace
