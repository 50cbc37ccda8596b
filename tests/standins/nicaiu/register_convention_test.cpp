// Under wine64: the device queries are exported undecorated, as a program
// that binds them by name at run time calls them, through the platform's one
// convention (tests/support/x64_call.h): each finds its arguments in the
// registers of their positions (a 32-bit size in the low half of its own)
// and keeps every register it must keep.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "tests/standins/nicaiu/device_queries.h"
#include "tests/standins/nicaiu/support.h"
#include "tests/support/x64_call.h"

namespace nicaiu_test {
namespace {

using test_support::kX64Unused;
using test_support::kX64UpperGarbage;
using test_support::word_of;
using test_support::x64_call;
using test_support::x64_register_names;
using test_support::X64Arguments;
using test_support::X64Result;

class DeviceQueryConvention : public DriverTest {};

TEST_F(DeviceQueryConvention, EachQueryTakesItsRegistersAndKeepsTheOthers) {
  char text[128] = "";
  double rate = 0.0;
  for (const DeviceQuery& q : kDeviceQueries) {
    void* const function = driver_export(q.name);
    ASSERT_NE(function, nullptr) << q.name;
    X64Arguments arguments = {{kX64Unused, kX64Unused, kX64Unused, kX64Unused},
                              {-1.0, -2.0, -3.0, -4.0}};
    std::uint64_t* next = arguments.integer;
    if (q.names_device) *next++ = word_of("Dev1");
    if (q.text != nullptr) {
      *next++ = word_of(text);
      *next = kX64UpperGarbage | sizeof text;
    } else {
      *next = word_of(&rate);
    }
    std::memset(text, 'x', sizeof text);
    const X64Result result = x64_call(function, arguments);
    EXPECT_EQ(result.not_kept, 0u) << q.name << ": " << x64_register_names(result.not_kept);
    EXPECT_EQ(static_cast<std::int32_t>(result.rax), 0) << q.name;
    if (q.text != nullptr) {
      EXPECT_STREQ(text, q.text) << q.name;
    } else {
      EXPECT_EQ(rate, kDev1MaxRate);
    }
  }
}

}  // namespace
}  // namespace nicaiu_test
