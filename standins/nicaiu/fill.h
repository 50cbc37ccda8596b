// Writes a read's samples straight into the caller's array, in either of the
// driver's layouts.
#pragma once

#include <cstdint>
#include <vector>

namespace nisim {

struct FillChannel {
  int index = 0;       // aiN, the waveform's channel number
  double range = 0.0;  // the channel's input range, +-volts
};

// Samples [first, first + count) of every channel. fill_mode 0
// (DAQmx_Val_GroupByChannel): all of the first channel's samples, then the
// next channel's; 1 (DAQmx_Val_GroupByScanNumber): one sample of each channel
// in turn. Writes exactly count * channels.size() values.
void fill_samples(const std::vector<FillChannel>& channels, double rate, std::uint64_t first,
                  std::uint64_t count, std::uint32_t fill_mode, double* out);

}  // namespace nisim
