// Under wine: the device queries are exported undecorated and stdcall, as a
// program that binds them by name at run time calls them through the build's
// convention (tests/support/convention_call.h): each finds its arguments
// where the convention puts them (a 32-bit size in only the low half of its
// register on x64) and does what the convention asks of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "tests/standins/nicaiu/device_queries.h"
#include "tests/standins/nicaiu/support.h"
#include "tests/support/convention_call.h"

namespace nicaiu_test {
namespace {

using test_support::ConventionCall;
using test_support::ConventionResult;
using test_support::stdcall_call;

class DeviceQueryConvention : public DriverTest {};

TEST_F(DeviceQueryConvention, EachQueryTakesItsArgumentsWhereTheConventionPutsThem) {
  char text[128] = "";
  double rate = 0.0;
  for (const DeviceQuery& q : kDeviceQueries) {
    const void* const function = driver_export(q.name);
    ASSERT_NE(function, nullptr) << q.name;
    ConventionCall call = stdcall_call();
    if (q.names_device) call.pointer("Dev1");
    if (q.text != nullptr) {
      call.pointer(text).int32(sizeof text);
    } else {
      call.pointer(&rate);
    }
    std::memset(text, 'x', sizeof text);
    const ConventionResult result = call.call(function);
    EXPECT_EQ(result.broken, "") << q.name;
    EXPECT_EQ(result.result32(), 0) << q.name;
    if (q.text != nullptr) {
      EXPECT_STREQ(text, q.text) << q.name;
    } else {
      EXPECT_EQ(rate, kDev1MaxRate);
    }
  }
}

}  // namespace
}  // namespace nicaiu_test
