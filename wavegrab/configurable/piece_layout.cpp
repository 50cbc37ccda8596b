#include "wavegrab/configurable/piece_layout.h"

#include <cstddef>
#include <cstring>

namespace wavegrab {

PieceLayout PieceLayout::by_scan(float64* data, int32 channels) {
  return PieceLayout(data, channels, 0, nullptr, DAQmx_Val_GroupByScanNumber);
}

PieceLayout PieceLayout::by_channel(float64* data, int32 channels, int32 stride, float64* scratch) {
  // One channel's samples are in place either way.
  return PieceLayout(data, channels, stride, channels > 1 ? scratch : nullptr,
                     DAQmx_Val_GroupByChannel);
}

float64* PieceLayout::destination(int32 first) const {
  if (scratch_ != nullptr) return scratch_;
  const std::size_t scan_values = fill_mode_ == DAQmx_Val_GroupByScanNumber ? channels_ : 1;
  return data_ + static_cast<std::size_t>(first) * scan_values;
}

void PieceLayout::place(int32 first, int32 delivered) const {
  if (scratch_ == nullptr || delivered <= 0) return;
  const auto count = static_cast<std::size_t>(delivered);
  for (std::size_t c = 0; c < static_cast<std::size_t>(channels_); ++c) {
    std::memcpy(data_ + c * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(first),
                scratch_ + c * count, count * sizeof(float64));
  }
}

}  // namespace wavegrab
