// On 64-bit Windows: each export called as the platform's convention has any
// caller call it, through tests/support/x64_call.h: its arguments taken from
// the registers of their positions (a 32-bit argument from the low half
// alone), and every register it must keep kept.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <limits>

#include "standins/nicaiu/simulated_waveform.h"
#include "tests/support/x64_call.h"
#include "tests/wavegrab/configurable_calls.h"
#include "tests/wavegrab/simulated_driver.h"
#include "wavegrab.h"

namespace {

using test_support::kX64UpperGarbage;
using test_support::word_of;
using test_support::x64_call;
using test_support::x64_register_names;
using test_support::X64Arguments;
using test_support::X64Call;
using test_support::X64Result;

constexpr std::uint64_t kUnusedInteger = test_support::kX64Unused;
constexpr double kUnusedFloating = std::numeric_limits<double>::quiet_NaN();

void* export_named(const char* name) {
  const HMODULE library = LoadLibraryA("Wavegrab.dll");
  return library == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(library, name));
}

TEST(WavegrabRegisterConvention, VoltBurstTakesTheRateInXmm0AndTheRestInRdxR8R9) {
  void* const volt_burst = export_named("VoltBurst");
  ASSERT_NE(volt_burst, nullptr);
  wavegrab_test::SimulatedAcquisitionDriver driver;
  double samples[11] = {};
  const double rate = 1000.0;
  // rate, samplesPerChannel, dataToRead, len: one array element beyond len.
  const X64Arguments arguments = {
      {kUnusedInteger, kX64UpperGarbage | 10, word_of(samples), kX64UpperGarbage | 10},
      {rate, kUnusedFloating, kUnusedFloating, kUnusedFloating}};

  const X64Result result = x64_call(volt_burst, arguments);
  EXPECT_EQ(result.not_kept, 0u) << x64_register_names(result.not_kept);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(samples[k], nisim::simulated_sample(0, k, rate, -5.0, 5.0)) << "sample " << k;
  }
  EXPECT_EQ(samples[10], 0.0);
}

TEST(WavegrabRegisterConvention, LVDLLStatusTakesRcxRdxR8AndAnswersInEax) {
  void* const status = export_named("LVDLLStatus");
  ASSERT_NE(status, nullptr);
  char text[64] = {};
  void* module = nullptr;
  // statusText, statusTextLen, runtimeModule
  const X64Arguments arguments = {
      {word_of(text), kX64UpperGarbage | sizeof text, word_of(&module), kUnusedInteger},
      {kUnusedFloating, kUnusedFloating, kUnusedFloating, kUnusedFloating}};

  const X64Result result = x64_call(status, arguments);
  EXPECT_EQ(result.not_kept, 0u) << x64_register_names(result.not_kept);
  EXPECT_EQ(static_cast<std::int32_t>(result.rax), 0);
  EXPECT_NE(text[0], '\0');
  EXPECT_EQ(module, reinterpret_cast<void*>(GetModuleHandleA("nicaiu.dll")));
}

// A call of the export `name` with `call`'s arguments: its registers kept,
// its 32-bit result (EAX).
std::int32_t call_export(const char* name, const X64Call& call) {
  void* const function = export_named(name);
  EXPECT_NE(function, nullptr) << name;
  if (function == nullptr) return 1;
  const X64Result result = call.call(function);
  EXPECT_EQ(result.not_kept, 0u) << name << ": " << x64_register_names(result.not_kept);
  return static_cast<std::int32_t>(result.rax);
}

// WavegrabAcquire's and WavegrabRead's arguments from the fifth on come from
// the stack, doubles among them.
TEST(WavegrabRegisterConvention, ConfigurableExportsTakeTheirArgumentsWhereTheConventionPutsThem) {
  wavegrab_test::check_configurable_exports<X64Call>(call_export);
}

}  // namespace
