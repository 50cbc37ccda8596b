// Under wine: the device queries are exported undecorated and stdcall, as a
// program that binds them by name at run time calls them: each removes its
// own argument words and finds its arguments where the convention puts them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "stack_probe.h"
#include "support.h"

namespace nicaiu_test {
namespace {

using test_support::stack_change;
using test_support::word_of;

void* driver_export(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("nicaiu.dll"), name));
}

class DeviceQueryConvention : public DriverTest {};

TEST_F(DeviceQueryConvention, EachQueryRemovesItsArgumentWords) {
  char text[128] = "";
  double rate = 0.0;
  struct Query {
    const char* name;
    std::uint32_t words[3];
    std::uint32_t count;
    const char* text;  // what `text` holds afterwards; null: the rate is asked for
  };
  const Query queries[] = {
      {"DAQmxGetSysDevNames", {word_of(text), sizeof text}, 2, "Dev1"},
      {"DAQmxGetDevProductType", {word_of("Dev1"), word_of(text), sizeof text}, 3, "Simulated DAQ"},
      {"DAQmxGetDevAIPhysicalChans",
       {word_of("Dev1"), word_of(text), sizeof text},
       3,
       "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3, Dev1/ai4, Dev1/ai5, Dev1/ai6, Dev1/ai7"},
      {"DAQmxGetDevAIMaxSingleChanRate", {word_of("Dev1"), word_of(&rate)}, 2, nullptr},
  };
  for (const Query& q : queries) {
    void* const function = driver_export(q.name);
    ASSERT_NE(function, nullptr) << q.name;
    std::memset(text, 'x', sizeof text);
    std::uint32_t status = 1;
    EXPECT_EQ(stack_change(function, q.words, q.count, &status), 0) << q.name;
    EXPECT_EQ(status, 0u) << q.name;
    if (q.text != nullptr) {
      EXPECT_STREQ(text, q.text) << q.name;
    } else {
      EXPECT_EQ(rate, 250000.0);
    }
  }
}

}  // namespace
}  // namespace nicaiu_test
