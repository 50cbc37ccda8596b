#include "waveform.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace wavegrab {

std::unique_ptr<float64[]> allocate_samples(std::size_t count) {
  // On 32-bit Windows a large count times 8 bytes exceeds the address space.
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(float64)) return nullptr;
  return std::unique_ptr<float64[]>(new (std::nothrow) float64[count]);
}

void copy_out(const Waveform& waveform, float64* destination, int32 len) {
  if (destination == nullptr) return;
  const int32 n = std::min(waveform.count, len);
  if (n <= 0) return;
  std::memcpy(destination, waveform.values.get(), static_cast<std::size_t>(n) * sizeof(float64));
}

}  // namespace wavegrab
