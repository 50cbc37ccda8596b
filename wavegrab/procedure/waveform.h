// "Data to Read": the voltages one acquisition hands back, in acquisition
// order, in an array allocated anew for every call.
#pragma once

#include <cstddef>
#include <memory>

#include "drivers/nicaiu.h"

namespace wavegrab {

struct Waveform {
  std::unique_ptr<float64[]> values;
  int32 count = 0;  // values handed back; never more than were allocated
};

// Room for `count` values, or null when memory or the address space cannot
// hold them; tests put in allocators that fail.
using SampleAllocator = std::unique_ptr<float64[]> (*)(std::size_t count);
// The acquisition's own: the values left unset, for the read to fill.
std::unique_ptr<float64[]> allocate_values(std::size_t count);

// The copy-out rule: nothing when `destination` is null or the smaller of the
// count and `len` is 0 or below; otherwise that many values in one block,
// element 0 onward. Elements beyond them keep their contents.
void copy_out(const Waveform& waveform, float64* destination, int32 len);

}  // namespace wavegrab
