#include "sample_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

// Beyond the largest object an array new throws even in its nothrow form, and
// on 32-bit targets count * 8 wraps: both must come back as "not obtained".
TEST(SampleMemory, SizesNoObjectCanHaveAreRefusedBeforeAllocating) {
  for (auto allocate : {console::allocate_samples, console::allocate_zeroed_samples}) {
    EXPECT_EQ(allocate(PTRDIFF_MAX / sizeof(double) + 1), nullptr);
    EXPECT_EQ(allocate(SIZE_MAX / sizeof(double) + 1), nullptr);
    EXPECT_EQ(allocate(SIZE_MAX), nullptr);
    EXPECT_NE(allocate(0), nullptr);
  }
}

TEST(SampleMemory, ZeroedSamplesAreAllZero) {
  const auto values = console::allocate_zeroed_samples(4096);
  ASSERT_NE(values, nullptr);
  for (std::size_t i = 0; i < 4096; ++i) ASSERT_EQ(values[i], 0.0) << i;
}

}  // namespace
