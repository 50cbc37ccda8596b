#include "shared/sample_array.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using Contents = kit::SampleArray::Contents;

// Beyond the largest object an array new throws even in its nothrow form, and
// on 32-bit targets count * 8 wraps: both must come back as "not obtained".
TEST(SampleArray, SizesNoObjectCanHaveAreRefusedBeforeAllocating) {
  for (Contents contents : {Contents::kUnset, Contents::kZeroed}) {
    for (std::size_t count :
         {PTRDIFF_MAX / sizeof(double) + 1, SIZE_MAX / sizeof(double) + 1, std::size_t{SIZE_MAX}}) {
      kit::SampleArray array(count, contents);
      EXPECT_FALSE(array.obtained()) << count;
      EXPECT_EQ(array.data(), nullptr) << count;
      EXPECT_EQ(array.size(), 0u) << count;
    }
    // A count of 0 is room, not its absence: the driver is handed an array.
    kit::SampleArray empty(0, contents);
    EXPECT_TRUE(empty.obtained());
    EXPECT_NE(empty.data(), nullptr);
  }
}

TEST(SampleArray, ZeroedSamplesAreAllZero) {
  kit::SampleArray array(4096, Contents::kZeroed);
  ASSERT_TRUE(array.obtained());
  ASSERT_EQ(array.size(), 4096u);
  for (std::size_t i = 0; i < 4096; ++i) ASSERT_EQ(array.data()[i], 0.0) << i;
}

TEST(SampleArray, NoSamplesIsObtainedWithoutMemory) {
  kit::SampleArray none;
  EXPECT_TRUE(none.obtained());
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_EQ(none.size(), 0u);
}

TEST(SampleArray, ReleaseHandsTheSamplesOver) {
  kit::SampleArray array(8, Contents::kZeroed);
  double* const samples = array.data();
  const std::unique_ptr<double[]> released = array.release();
  EXPECT_EQ(released.get(), samples);
  EXPECT_EQ(array.data(), nullptr);
  EXPECT_EQ(array.size(), 0u);
}

}  // namespace
