// Under wine: the device queries and the continuous tasks' calls are
// exported undecorated and stdcall, as a program that binds them by name at
// run time calls them through the build's convention
// (tests/support/convention_call.h): each finds its arguments where the
// convention puts them (a 32-bit size in only the low half of its register on
// x64) and does what the convention asks of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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

class ContinuousCallConvention : public DriverTest {};

// Each takes the task and one more argument (8 bytes on x86): the buffer's
// size, or where its value goes. A stall of an hour after the first read
// leaves the buffer's size available.
TEST_F(ContinuousCallConvention, EachCallTakesItsArgumentsWhereTheConventionPutsThem) {
  ScopedEnv env{{"NISIM_STALL_AFTER", "0:3600"}};
  Task t;
  ASSERT_EQ(t.continuous(1000.0), 0);
  const auto handle = reinterpret_cast<std::intptr_t>(t.handle());
  ConventionResult result =
      stdcall_call().handle(handle).int32(5000).call(driver_export("DAQmxCfgInputBuffer"));
  EXPECT_EQ(result.broken, "");
  EXPECT_EQ(result.result32(), 0);
  ASSERT_EQ(DAQmxStartTask(t.handle()), 0);
  std::vector<double> data(100);
  int32 n = 0;
  ASSERT_EQ(DAQmxReadAnalogF64(t.handle(), -1, 10.0, 0, data.data(), 100, &n, nullptr), 0);

  double rate = 0.0;
  uInt64 total = 0;
  uInt32 avail = 7;
  const std::pair<const char*, void*> getters[] = {
      {"DAQmxGetSampClkRate", &rate},
      {"DAQmxGetReadTotalSampPerChanAcquired", &total},
      {"DAQmxGetReadAvailSampPerChan", &avail},
  };
  for (const auto& [name, data_pointer] : getters) {
    result = stdcall_call().handle(handle).pointer(data_pointer).call(driver_export(name));
    EXPECT_EQ(result.broken, "") << name;
    EXPECT_EQ(result.result32(), 0) << name;
  }
  EXPECT_EQ(rate, 1000.0);
  EXPECT_EQ(total, 3600100u);
  EXPECT_EQ(avail, 5000u);
}

}  // namespace
}  // namespace nicaiu_test
