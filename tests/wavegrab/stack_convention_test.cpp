// On 32-bit Windows: the stack pointer around each export, called with its
// documented convention. The arguments are pushed and the call made in
// assembly, so that the compiler's own adjustments of the stack pointer
// cannot hide what the called function did.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "simulated_driver.h"
#include "simulated_waveform.h"

namespace {

// The stack pointer right after `function` returns, minus the one before the
// first of the `count` argument words was pushed: 0 when the function removed
// its arguments (stdcall), -4 * count when it left them to the caller (cdecl).
std::int32_t stack_change(void* function, const std::uint32_t* words, std::uint32_t count) {
  std::int32_t change;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "1:\n\t"
      "pushl -4(%[words],%%ecx,4)\n\t"
      "loop 1b\n\t"
      "call *%[function]\n\t"
      "movl %%esp, %%eax\n\t"
      "subl %%esi, %%eax\n\t"
      "movl %%esi, %%esp"
      : "=&a"(change), "+c"(count)
      : [words] "r"(words), [function] "r"(function)
      : "edx", "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6",
        "xmm7");
  return change;
}

std::uint32_t word_of(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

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
