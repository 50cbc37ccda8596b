#include "shared/sample_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>

#include "shared/platform/page_request.h"
#endif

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
  // Small, and large enough for its pages to be asked for in one go.
  for (std::size_t count : {std::size_t{4096}, std::size_t{3} << 20}) {
    kit::SampleArray array(count, Contents::kZeroed);
    ASSERT_TRUE(array.obtained());
    ASSERT_EQ(array.size(), count);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(array.data()[i], 0.0) << i;
  }
}

#ifndef _WIN32
namespace {

// The resident pages of a fresh mapping of `bytes` after request_pages, and
// whether the system can supply a range at once (Linux 5.14 on).
struct Residence {
  std::size_t pages = 0;
  std::size_t resident = 0;
  bool supplies_ranges = false;
};

Residence after_request(std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* const start =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return {};
  kit::request_pages(start, bytes);
  std::vector<unsigned char> in_core(bytes / page);
  Residence result;
  result.pages = in_core.size();
  if (mincore(start, bytes, in_core.data()) == 0) {
    result.resident = static_cast<std::size_t>(
        std::count_if(in_core.begin(), in_core.end(), [](unsigned char r) { return r & 1; }));
  }
  result.supplies_ranges = madvise(start, page, MADV_POPULATE_WRITE) == 0;
  munmap(start, bytes);
  return result;
}

}  // namespace

// An array of up to 256 MiB has its pages before anything is written.
TEST(PageRequest, SuppliesEveryPageOfALargeArray) {
  const Residence got = after_request(std::size_t{8} << 20);
  ASSERT_GT(got.pages, 0u);
  if (!got.supplies_ranges) GTEST_SKIP() << "the system supplies no range of pages at once";
  EXPECT_EQ(got.resident, got.pages);
}

// A larger one takes memory only as it is written: one the driver never
// fills (a count as large as allowed, a run refused at once) costs nothing.
TEST(PageRequest, TakesNoMemoryForAVeryLargeArrayBeforeItIsWritten) {
  const Residence got = after_request(std::size_t{512} << 20);
  ASSERT_GT(got.pages, 0u);
  EXPECT_EQ(got.resident, 0u);
}
#endif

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
