// Room for the samples an operator or a caller asked for: not obtained, never
// a throw or a wrapped size, when memory or the address space cannot hold
// them.
#pragma once

#include <cstddef>
#include <memory>

namespace kit {

class SampleArray {
 public:
  enum class Contents { kUnset, kZeroed };  // kUnset: a read overwrites them

  // No samples and no memory: obtained, with a null data().
  SampleArray() = default;
  // Room for `count` samples (0 included: then data() is not null).
  SampleArray(std::size_t count, Contents contents);

  bool obtained() const { return obtained_; }
  double* data() { return values_.get(); }
  // Samples it has room for; 0 when not obtained.
  std::size_t size() const { return size_; }

  // Hands the samples over; the array then has none.
  std::unique_ptr<double[]> release();

 private:
  std::unique_ptr<double[]> values_;
  std::size_t size_ = 0;
  bool obtained_ = true;
};

}  // namespace kit
