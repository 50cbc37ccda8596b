/*
 * Ties the capacity to the allocation: it is the count while values are held and zero otherwise.
 */
#include "sample_buffer.h"

#include "sample_memory.h"

SampleBuffer::SampleBuffer(uInt32 count) : values_(console::allocate_samples(count)) {
  if (values_ != nullptr) capacity_ = count;
}

void SampleBuffer::release() {
  values_.reset();
  capacity_ = 0;
}
