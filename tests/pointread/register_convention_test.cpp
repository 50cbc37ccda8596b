// Under wine64: Pointread and the stand-in as a program that loads them at
// run time sees them, called as the platform's one convention has any caller
// call them (tests/support/x64_call.h): arguments in RCX, RDX, R8 and R9 and
// then on the stack, of a 16- or 32-bit argument's register only its low
// bits counting, every register the function must keep kept, and the
// driver's 16-bit results in AX.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/loaded_libraries.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/x64_call.h"

namespace {

using test_support::kX64UpperGarbage;
using test_support::word_of;
using test_support::x64_call;
using test_support::x64_register_names;
using test_support::X64Arguments;
using test_support::X64Result;

// Above a 16-bit argument in its register: bits no function may take.
constexpr std::uint64_t kAbove16Bits = kX64UpperGarbage | 0xABCD'0000;
constexpr std::uint64_t kUnusedInteger = test_support::kX64Unused;

// Three integer arguments; R9 and the XMM registers hold nothing to take.
X64Result call_with_three(FARPROC function, std::uint64_t first, std::uint64_t second,
                          std::uint64_t third) {
  const X64Arguments arguments = {{first, second, third, kUnusedInteger}, {-1.0, -2.0, -3.0, -4.0}};
  return x64_call(reinterpret_cast<const void*>(function), arguments);
}

std::int16_t result16(const X64Result& result) {
  return static_cast<std::int16_t>(result.rax & 0xFFFFU);
}

TEST_F(LoadedLibraries, AiOnePointTakesRcxRdxR8AndTheLow16BitsOfItsNumbers) {
  const SimulatedCardDriver driver;
  const FARPROC ai_one_point = GetProcAddress(pointread_, "AI_OnePoint");
  ASSERT_NE(ai_one_point, nullptr);
  double voltage = 0.0;
  const X64Result call =
      call_with_three(ai_one_point, kAbove16Bits | 0, kAbove16Bits | 3, word_of(&voltage));
  EXPECT_EQ(call.not_kept, 0u) << x64_register_names(call.not_kept);
  EXPECT_EQ(static_cast<std::int32_t>(call.rax), 1);
  EXPECT_EQ(voltage, volts_of_code(613));
  EXPECT_EQ(driver.trace_lines(), kOnePointCalls);
}

// AI_OnePointStatus's fifth and sixth arguments come from the stack.
TEST_F(LoadedLibraries, TheStatusAndVersionExportsTakeTheirArgumentsWhereTheConventionPutsThem) {
  const SimulatedCardDriver driver("D2K_AI_CH_Config=-7");
  const FARPROC status_export = GetProcAddress(pointread_, "AI_OnePointStatus");
  const FARPROC version_export = GetProcAddress(pointread_, "PointreadVersion");
  ASSERT_NE(status_export, nullptr);
  ASSERT_NE(version_export, nullptr);
  double voltage = 0.0;
  std::int32_t status = 0;
  char step[32] = "";
  X64Arguments arguments = {
      {kAbove16Bits | 0, kAbove16Bits | 3, word_of(&voltage), word_of(&status)},
      {-1.0, -2.0, -3.0, -4.0},
      {word_of(step), kX64UpperGarbage | sizeof step, kUnusedInteger, kUnusedInteger}};
  const X64Result reading = x64_call(reinterpret_cast<const void*>(status_export), arguments);
  EXPECT_EQ(reading.not_kept, 0u) << x64_register_names(reading.not_kept);
  EXPECT_EQ(static_cast<std::int32_t>(reading.rax), 0);
  EXPECT_EQ(status, -7);
  EXPECT_STREQ(step, "D2K_AI_CH_Config");
  EXPECT_EQ(driver.trace_lines(), kFailedConfigurationCalls);
  char text[16] = "";
  const X64Result version = call_with_three(version_export, word_of(text),
                                            kX64UpperGarbage | sizeof text, kUnusedInteger);
  EXPECT_EQ(version.not_kept, 0u) << x64_register_names(version.not_kept);
  EXPECT_EQ(
      static_cast<std::int32_t>(version.rax),
      POINTREAD_VERSION_MAJOR * 10000 + POINTREAD_VERSION_MINOR * 100 + POINTREAD_VERSION_PATCH);
  EXPECT_STREQ(text, POINTREAD_VERSION_STRING);
}

TEST_F(LoadedLibraries, DriverFunctionsKeepTheirRegistersAndAnswerInAx) {
  const SimulatedCardDriver driver;
  const FARPROC register_card = GetProcAddress(driver_, "D2K_Register_Card");
  const FARPROC configure = GetProcAddress(driver_, "D2K_AI_CH_Config");
  const FARPROC read_channel = GetProcAddress(driver_, "D2K_AI_VReadChannel");
  const FARPROC release = GetProcAddress(driver_, "D2K_Release_Card");
  ASSERT_TRUE(register_card && configure && read_channel && release);
  double voltage = 0.0;
  const X64Result calls[] = {
      call_with_three(register_card, kAbove16Bits | 5, kAbove16Bits | 0, kUnusedInteger),
      call_with_three(configure, kAbove16Bits | 0, kAbove16Bits | 64, kAbove16Bits | 1),
      call_with_three(read_channel, kAbove16Bits | 0, kAbove16Bits | 0, word_of(&voltage)),
      call_with_three(release, kAbove16Bits | 0, kUnusedInteger, kUnusedInteger),
  };
  const std::int16_t expected[] = {0, -6, -15, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].not_kept, 0u) << i << ": " << x64_register_names(calls[i].not_kept);
    EXPECT_EQ(result16(calls[i]), expected[i]) << i;
  }
  EXPECT_EQ(driver.trace_lines(), kDriverFunctionCalls);
}

}  // namespace
