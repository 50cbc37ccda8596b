#include "wavegrab/procedure/waveform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "shared/sample_array.h"

namespace wavegrab {

std::unique_ptr<float64[]> allocate_values(std::size_t count) {
  return kit::SampleArray(count, kit::SampleArray::Contents::kUnset).release();
}

void copy_out(const Waveform& waveform, float64* destination, int32 len) {
  if (destination == nullptr) return;
  const int32 n = std::min(waveform.count, len);
  if (n <= 0) return;
  std::memcpy(destination, waveform.values.get(), static_cast<std::size_t>(n) * sizeof(float64));
}

}  // namespace wavegrab
