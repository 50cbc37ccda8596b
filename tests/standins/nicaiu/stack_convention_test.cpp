// Under wine: the device queries are exported undecorated and stdcall, as a
// program that binds them by name at run time calls them: each removes its
// own argument words and finds its arguments where the convention puts them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/standins/nicaiu/device_queries.h"
#include "tests/standins/nicaiu/support.h"
#include "tests/support/stack_probe.h"

namespace nicaiu_test {
namespace {

using test_support::stack_change;
using test_support::word_of;

class DeviceQueryConvention : public DriverTest {};

TEST_F(DeviceQueryConvention, EachQueryRemovesItsArgumentWords) {
  char text[128] = "";
  double rate = 0.0;
  for (const DeviceQuery& q : kDeviceQueries) {
    void* const function = driver_export(q.name);
    ASSERT_NE(function, nullptr) << q.name;
    std::vector<std::uint32_t> words;
    if (q.names_device) words.push_back(word_of("Dev1"));
    if (q.text != nullptr) {
      words.insert(words.end(), {word_of(text), sizeof text});
    } else {
      words.push_back(word_of(&rate));
    }
    std::memset(text, 'x', sizeof text);
    std::uint32_t status = 1;
    EXPECT_EQ(
        stack_change(function, words.data(), static_cast<std::uint32_t>(words.size()), &status), 0)
        << q.name;
    EXPECT_EQ(status, 0u) << q.name;
    if (q.text != nullptr) {
      EXPECT_STREQ(text, q.text) << q.name;
    } else {
      EXPECT_EQ(rate, kDev1MaxRate);
    }
  }
}

}  // namespace
}  // namespace nicaiu_test
