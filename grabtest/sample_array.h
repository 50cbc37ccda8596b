// The array that Grabtest hands to VoltBurst: room for `len` values, all 0.0,
// and none when `len` is 0 or negative. When the values' bytes exceed the
// address space or the memory at hand, the array is not obtained; the
// program reports that instead of failing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace grabtest {

class SampleArray {
 public:
  explicit SampleArray(std::int32_t len);

  bool obtained() const { return obtained_; }
  // Null when the array has no elements.
  double* data() { return values_.get(); }
  std::size_t size() const { return size_; }

 private:
  std::unique_ptr<double[]> values_;
  std::size_t size_ = 0;
  bool obtained_ = true;
};

}  // namespace grabtest
