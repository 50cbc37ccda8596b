// Under wine64: the device queries are exported undecorated, as a program
// that binds them by name at run time calls them, through the platform's one
// convention (tests/support/x64_call.h): each finds its arguments in the
// registers of their positions (a 32-bit size in the low half of its own)
// and keeps every register it must keep.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "support.h"
#include "x64_call.h"

namespace nicaiu_test {
namespace {

using test_support::kX64UpperGarbage;
using test_support::x64_call;
using test_support::x64_register_names;
using test_support::X64Arguments;
using test_support::X64Result;

constexpr std::uint64_t kUnused = 0xDEAD'BEEF'DEAD'BEEF;

std::uint64_t word_of(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

void* driver_export(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("nicaiu.dll"), name));
}

class DeviceQueryConvention : public DriverTest {};

TEST_F(DeviceQueryConvention, EachQueryTakesItsRegistersAndKeepsTheOthers) {
  char text[128] = "";
  double rate = 0.0;
  struct Query {
    const char* name;
    std::uint64_t registers[3];
    const char* text;  // what `text` holds afterwards; null: the rate is asked for
  };
  const std::uint64_t size = kX64UpperGarbage | sizeof text;
  const Query queries[] = {
      {"DAQmxGetSysDevNames", {word_of(text), size, kUnused}, "Dev1"},
      {"DAQmxGetDevProductType", {word_of("Dev1"), word_of(text), size}, "Simulated DAQ"},
      {"DAQmxGetDevAIPhysicalChans",
       {word_of("Dev1"), word_of(text), size},
       "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3, Dev1/ai4, Dev1/ai5, Dev1/ai6, Dev1/ai7"},
      {"DAQmxGetDevAIMaxSingleChanRate", {word_of("Dev1"), word_of(&rate), kUnused}, nullptr},
  };
  for (const Query& q : queries) {
    void* const function = driver_export(q.name);
    ASSERT_NE(function, nullptr) << q.name;
    std::memset(text, 'x', sizeof text);
    const X64Arguments arguments = {{q.registers[0], q.registers[1], q.registers[2], kUnused},
                                    {-1.0, -2.0, -3.0, -4.0}};
    const X64Result result = x64_call(function, arguments);
    EXPECT_EQ(result.not_kept, 0u) << q.name << ": " << x64_register_names(result.not_kept);
    EXPECT_EQ(static_cast<std::int32_t>(result.rax), 0) << q.name;
    if (q.text != nullptr) {
      EXPECT_STREQ(text, q.text) << q.name;
    } else {
      EXPECT_EQ(rate, 250000.0);
    }
  }
}

}  // namespace
}  // namespace nicaiu_test
