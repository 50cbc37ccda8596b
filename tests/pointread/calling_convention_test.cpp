// Under wine: Pointread and the stand-in as a program that loads them at run
// time sees them. AI_OnePoint is cdecl (the caller removes its 12 bytes of
// arguments), the driver's functions stdcall (they remove their own), and of
// a 16-bit argument's 4-byte slot only the low half counts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "loaded_libraries.h"
#include "simulated_driver.h"

namespace {

struct SlotCall {
  std::uint32_t eax;
  std::uint32_t bytes_left_on_stack;
};

// Pushes three 4-byte argument slots (right to left, as every caller does),
// calls `function` and reads ESP before the pushes and after the call: cdecl
// leaves all 12 bytes to the caller, stdcall with N bytes of arguments 12 - N.
SlotCall call_with_three_slots(FARPROC function, std::uint32_t first, std::uint32_t second,
                               std::uint32_t third) {
  struct {
    FARPROC function;
    std::uint32_t slots[3];
  } frame = {function, {first, second, third}};
  std::uint32_t eax = 0;
  std::uint32_t left = 0;
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "andl $-16, %%esp\n\t"
      "subl $4, %%esp\n\t"
      "movl %%esp, %%edi\n\t"
      "pushl 12(%%ebx)\n\t"
      "pushl 8(%%ebx)\n\t"
      "pushl 4(%%ebx)\n\t"
      "call *(%%ebx)\n\t"
      "subl %%esp, %%edi\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(eax), "=D"(left)
      : "b"(&frame)
      : "ecx", "edx", "esi", "memory", "cc");
  return {eax, left};
}

std::uint32_t slot_of(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

TEST_F(LoadedLibraries, AiOnePointIsCdeclAndUsesTheLow16BitsOfItsSlots) {
  const SimulatedCardDriver driver;
  const FARPROC ai_one_point = GetProcAddress(pointread_, "AI_OnePoint");
  ASSERT_NE(ai_one_point, nullptr);
  double voltage = 0.0;
  const SlotCall call =
      call_with_three_slots(ai_one_point, 0xABCD0000U, 0x12340003U, slot_of(&voltage));
  EXPECT_EQ(call.eax, 1U);
  EXPECT_EQ(call.bytes_left_on_stack, 12U);
  EXPECT_EQ(voltage, volts_of_code(613));
  EXPECT_EQ(driver.trace_lines(), (std::vector<std::string>{
                                      "D2K_Register_Card(5, 0) -> 0",
                                      "D2K_AI_CH_Config(0, 3, 1) -> 0",
                                      "D2K_AI_VReadChannel(0, 3, &) -> 0",
                                      "D2K_Release_Card(0) -> 0",
                                  }));
}

TEST_F(LoadedLibraries, DriverFunctionsAreStdcallWith16BitResults) {
  const SimulatedCardDriver driver;
  const FARPROC register_card = GetProcAddress(driver_, "D2K_Register_Card");
  const FARPROC configure = GetProcAddress(driver_, "D2K_AI_CH_Config");
  const FARPROC read_channel = GetProcAddress(driver_, "D2K_AI_VReadChannel");
  const FARPROC release = GetProcAddress(driver_, "D2K_Release_Card");
  ASSERT_TRUE(register_card && configure && read_channel && release);
  double voltage = 0.0;
  const SlotCall registered = call_with_three_slots(register_card, 0xFFFF0005U, 0x00010000U, 0);
  EXPECT_EQ(registered.bytes_left_on_stack, 4U);
  EXPECT_EQ(static_cast<std::int16_t>(registered.eax & 0xFFFFU), 0);
  const SlotCall configured = call_with_three_slots(configure, 0, 64, 1);
  EXPECT_EQ(configured.bytes_left_on_stack, 0U);
  EXPECT_EQ(static_cast<std::int16_t>(configured.eax & 0xFFFFU), -6);
  const SlotCall read = call_with_three_slots(read_channel, 0, 0, slot_of(&voltage));
  EXPECT_EQ(read.bytes_left_on_stack, 0U);
  EXPECT_EQ(static_cast<std::int16_t>(read.eax & 0xFFFFU), -15);
  const SlotCall released = call_with_three_slots(release, 0, 0, 0);
  EXPECT_EQ(released.bytes_left_on_stack, 8U);
  EXPECT_EQ(static_cast<std::int16_t>(released.eax & 0xFFFFU), 0);
  EXPECT_EQ(driver.trace_lines(), (std::vector<std::string>{
                                      "D2K_Register_Card(5, 0) -> 0",
                                      "D2K_AI_CH_Config(0, 64, 1) -> -6",
                                      "D2K_AI_VReadChannel(0, 0, &) -> -15",
                                      "D2K_Release_Card(0) -> 0",
                                  }));
}

}  // namespace
