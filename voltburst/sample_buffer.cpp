#include "sample_buffer.h"

#include <cstddef>
#include <limits>
#include <new>

namespace {

// On 32-bit targets count * 8 bytes can exceed the address space.
constexpr std::size_t kMaxValues = std::numeric_limits<std::size_t>::max() / sizeof(float64);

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
