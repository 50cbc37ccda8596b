#include "shared/sample_array.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>

#include "shared/platform/page_request.h"

namespace kit {

namespace {

// No object may exceed PTRDIFF_MAX bytes; beyond it an array new-expression
// throws even in its nothrow form. On 32-bit targets that is a count of 2^28.
constexpr std::size_t kMaxValues =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(double);

}  // namespace

SampleArray::SampleArray(std::size_t count, Contents contents) {
  if (count <= kMaxValues) values_.reset(new (std::nothrow) double[count]);
  obtained_ = values_ != nullptr;
  if (!obtained_) return;
  size_ = count;
  // The samples are written next, zeroed here or by the read that fills
  // them: large pages make that cheaper.
  request_pages(values_.get(), count * sizeof(double));
  if (contents == Contents::kZeroed) std::fill_n(values_.get(), count, 0.0);
}

std::unique_ptr<double[]> SampleArray::release() {
  size_ = 0;
  return std::move(values_);
}

}  // namespace kit
