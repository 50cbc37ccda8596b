// The kit's channel expressions: the one grammar every form reads (wavegrab.h
// documents it for callers). An expression names physical channels by item,
// "Device/aiN" or the range "Device/aiN:M" in either direction, items
// separated by commas with blanks around them ignored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wavegrab {

// Largest channel number an item may name, most channels one expression may
// expand to and longest device name: far beyond any device, and small enough
// that the list of names stays an allocation of a few MiB at most.
inline constexpr unsigned kLargestChannelNumber = 65535;
inline constexpr std::size_t kMostChannels = 65536;
inline constexpr std::size_t kLongestDeviceName = 255;

struct ChannelExpansion {
  bool parsed = false;
  std::vector<std::string> names;  // the physical channels in acquisition order
  std::string problem;             // why it did not parse
};

ChannelExpansion expand_channels(const char* expression);

// The names separated by ", ", as the driver takes a list of channels.
std::string join_channels(const std::vector<std::string>& names);

}  // namespace wavegrab
