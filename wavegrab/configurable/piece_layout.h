// Where the samples of each piece a read delivers go in the caller's array.
// The driver packs a piece by the count it delivered (with several channels
// grouped by channel, channel c's sample i of a piece of k at c * k + i), so
// pieces grouped by channel are read into room of their own and moved into
// place; pieces interleaved by scan are read straight into place.
#pragma once

#include "drivers/nicaiu.h"

namespace wavegrab {

class PieceLayout {
 public:
  // Scan s, channel c at data[s * channels + c].
  static PieceLayout by_scan(float64* data, int32 channels);
  // Channel c's sample i at data[c * stride + i]; with several channels the
  // pieces pass through `scratch`, which has room for one piece.
  static PieceLayout by_channel(float64* data, int32 channels, int32 stride, float64* scratch);

  bool32 fill_mode() const { return fill_mode_; }
  // Where the driver writes a piece that begins with scan `first`.
  float64* destination(int32 first) const;
  // Moves a piece of `delivered` scans that begins with scan `first` into place.
  void place(int32 first, int32 delivered) const;

 private:
  PieceLayout(float64* data, int32 channels, int32 stride, float64* scratch, bool32 fill_mode)
      : data_(data),
        channels_(channels),
        stride_(stride),
        scratch_(scratch),
        fill_mode_(fill_mode) {}

  float64* data_;
  int32 channels_;
  int32 stride_;      // by channel: the samples per channel of the whole array
  float64* scratch_;  // null: read straight into place
  bool32 fill_mode_;
};

}  // namespace wavegrab
