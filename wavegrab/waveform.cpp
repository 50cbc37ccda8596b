#include "waveform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

namespace wavegrab {

namespace {

// No object may exceed PTRDIFF_MAX bytes; beyond it an array new-expression
// throws even in its nothrow form. On 32-bit Windows that is a count of 2^28.
constexpr std::size_t kMaxSamples =
    static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(float64);

}  // namespace

std::unique_ptr<float64[]> allocate_samples(std::size_t count) {
  if (count > kMaxSamples) return nullptr;
  return std::unique_ptr<float64[]>(new (std::nothrow) float64[count]);
}

void copy_out(const Waveform& waveform, float64* destination, int32 len) {
  if (destination == nullptr) return;
  const int32 n = std::min(waveform.count, len);
  // A negative count or `len` would turn into a huge size in the cast below.
  if (n <= 0) return;
  std::memcpy(destination, waveform.values.get(), static_cast<std::size_t>(n) * sizeof(float64));
}

}  // namespace wavegrab
