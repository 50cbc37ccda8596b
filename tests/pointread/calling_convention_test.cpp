// Under wine: Pointread and the stand-in as a program that loads them at run
// time sees them. Pointread's exports are cdecl (the caller removes their
// arguments: AI_OnePoint's 12 bytes), the driver's functions stdcall (they
// remove their own), and of a 16-bit argument's 4-byte slot only the low half
// counts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "pointread.h"
#include "tests/pointread/loaded_libraries.h"
#include "tests/pointread/simulated_driver.h"
#include "tests/support/stack_probe.h"

namespace {

using test_support::stack_change;
using test_support::word_of;

// EAX after the call and the bytes of arguments the call left on the stack.
struct SlotCall {
  std::uint32_t eax;
  std::uint32_t bytes_left_on_stack;
};

SlotCall call_with_slots(FARPROC function, std::initializer_list<std::uint32_t> slots) {
  SlotCall call{};
  const std::int32_t change = stack_change(reinterpret_cast<void*>(function), slots.begin(),
                                           static_cast<std::uint32_t>(slots.size()), &call.eax);
  call.bytes_left_on_stack = static_cast<std::uint32_t>(-change);
  return call;
}

TEST_F(LoadedLibraries, AiOnePointIsCdeclAndUsesTheLow16BitsOfItsSlots) {
  const SimulatedCardDriver driver;
  const FARPROC ai_one_point = GetProcAddress(pointread_, "AI_OnePoint");
  ASSERT_NE(ai_one_point, nullptr);
  double voltage = 0.0;
  const SlotCall call =
      call_with_slots(ai_one_point, {0xABCD0000U, 0x12340003U, word_of(&voltage)});
  EXPECT_EQ(call.eax, 1U);
  EXPECT_EQ(call.bytes_left_on_stack, 12U);
  EXPECT_EQ(voltage, volts_of_code(613));
  EXPECT_EQ(driver.trace_lines(), kOnePointCalls);
}

// Both cdecl: the caller removes AI_OnePointStatus's 24 bytes and
// PointreadVersion's 8; each finds its arguments where the convention puts them.
TEST_F(LoadedLibraries, TheStatusAndVersionExportsAreCdecl) {
  const SimulatedCardDriver driver("D2K_AI_CH_Config=-7");
  const FARPROC status_export = GetProcAddress(pointread_, "AI_OnePointStatus");
  const FARPROC version_export = GetProcAddress(pointread_, "PointreadVersion");
  ASSERT_NE(status_export, nullptr);
  ASSERT_NE(version_export, nullptr);
  double voltage = 0.0;
  std::int32_t status = 0;
  char step[32] = "";
  const SlotCall reading = call_with_slots(
      status_export,
      {0xABCD0000U, 0x12340003U, word_of(&voltage), word_of(&status), word_of(step), sizeof step});
  EXPECT_EQ(reading.eax, 0U);
  EXPECT_EQ(reading.bytes_left_on_stack, 24U);
  EXPECT_EQ(status, -7);
  EXPECT_STREQ(step, "D2K_AI_CH_Config");
  EXPECT_EQ(driver.trace_lines(), kFailedConfigurationCalls);
  char text[16] = "";
  const SlotCall version = call_with_slots(version_export, {word_of(text), sizeof text});
  EXPECT_EQ(version.eax,
            static_cast<std::uint32_t>(POINTREAD_VERSION_MAJOR * 10000 +
                                       POINTREAD_VERSION_MINOR * 100 + POINTREAD_VERSION_PATCH));
  EXPECT_EQ(version.bytes_left_on_stack, 8U);
  EXPECT_STREQ(text, POINTREAD_VERSION_STRING);
}

TEST_F(LoadedLibraries, DriverFunctionsAreStdcallWith16BitResults) {
  const SimulatedCardDriver driver;
  const FARPROC register_card = GetProcAddress(driver_, "D2K_Register_Card");
  const FARPROC configure = GetProcAddress(driver_, "D2K_AI_CH_Config");
  const FARPROC read_channel = GetProcAddress(driver_, "D2K_AI_VReadChannel");
  const FARPROC release = GetProcAddress(driver_, "D2K_Release_Card");
  ASSERT_TRUE(register_card && configure && read_channel && release);
  double voltage = 0.0;
  const SlotCall registered = call_with_slots(register_card, {0xFFFF0005U, 0x00010000U, 0});
  EXPECT_EQ(registered.bytes_left_on_stack, 4U);
  EXPECT_EQ(static_cast<std::int16_t>(registered.eax & 0xFFFFU), 0);
  const SlotCall configured = call_with_slots(configure, {0, 64, 1});
  EXPECT_EQ(configured.bytes_left_on_stack, 0U);
  EXPECT_EQ(static_cast<std::int16_t>(configured.eax & 0xFFFFU), -6);
  const SlotCall read = call_with_slots(read_channel, {0, 0, word_of(&voltage)});
  EXPECT_EQ(read.bytes_left_on_stack, 0U);
  EXPECT_EQ(static_cast<std::int16_t>(read.eax & 0xFFFFU), -15);
  const SlotCall released = call_with_slots(release, {0, 0, 0});
  EXPECT_EQ(released.bytes_left_on_stack, 8U);
  EXPECT_EQ(static_cast<std::int16_t>(released.eax & 0xFFFFU), 0);
  EXPECT_EQ(driver.trace_lines(), kDriverFunctionCalls);
}

}  // namespace
