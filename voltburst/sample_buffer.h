// The sample buffer of one acquisition: room for the sample count's values,
// or nothing when memory or the address space cannot hold them.
#pragma once

#include <memory>

#include "nicaiu.h"

class SampleBuffer {
 public:
  explicit SampleBuffer(uInt32 count);

  bool obtained() const { return values_ != nullptr; }
  float64* data() { return values_.get(); }
  // Values the buffer holds; always what the read is told it may fill.
  uInt32 capacity() const { return capacity_; }

  void release();

 private:
  std::unique_ptr<float64[]> values_;
  uInt32 capacity_ = 0;
};
