#include "sample_memory.h"

#include <cstddef>
#include <limits>
#include <new>

namespace console {

namespace {

// No object may exceed PTRDIFF_MAX bytes; beyond it an array new-expression
// throws even in its nothrow form. On 32-bit targets that is a count of 2^28.
constexpr std::size_t kMaxValues =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(double);

}  // namespace

std::unique_ptr<double[]> allocate_samples(std::size_t count) {
  if (count > kMaxValues) return nullptr;
  return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

std::unique_ptr<double[]> allocate_zeroed_samples(std::size_t count) {
  if (count > kMaxValues) return nullptr;
  return std::unique_ptr<double[]>(new (std::nothrow) double[count]());
}

}  // namespace console
