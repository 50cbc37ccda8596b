#include "sample_array.h"

#include "sample_memory.h"

namespace grabtest {

SampleArray::SampleArray(std::int32_t len) {
  if (len <= 0) return;
  const auto count = static_cast<std::size_t>(len);
  // Zeroed: elements the library does not write list as 0.
  values_ = console::allocate_zeroed_samples(count);
  obtained_ = values_ != nullptr;
  if (obtained_) size_ = count;
}

}  // namespace grabtest
