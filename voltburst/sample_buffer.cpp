#include "sample_buffer.h"

#include <cstddef>
#include <limits>
#include <new>

namespace {

// No object may exceed PTRDIFF_MAX bytes; beyond it an array new-expression
// throws even in its nothrow form. On 32-bit targets that is a count of 2^28.
constexpr std::size_t kMaxValues =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(float64);

}  // namespace

SampleBuffer::SampleBuffer(uInt32 count) {
  if (count > kMaxValues) return;
  // The read overwrites what it delivers, so the values need no zero-fill.
  values_.reset(new (std::nothrow) float64[count]);
  if (values_ != nullptr) capacity_ = count;
}

void SampleBuffer::release() {
  values_.reset();
  capacity_ = 0;
}
