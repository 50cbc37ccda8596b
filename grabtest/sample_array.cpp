#include "sample_array.h"

#include <limits>
#include <new>

namespace grabtest {

SampleArray::SampleArray(std::int32_t len) {
  if (len <= 0) return;
  const auto count = static_cast<std::size_t>(len);
  // On 32-bit targets count * 8 can wrap around; it must not reach new[].
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(double)) {
    obtained_ = false;
    return;
  }
  // Value-initialised: elements the library does not write list as 0.
  values_.reset(new (std::nothrow) double[count]());
  obtained_ = values_ != nullptr;
  if (obtained_) size_ = count;
}

}  // namespace grabtest
