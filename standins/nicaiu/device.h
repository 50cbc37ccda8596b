// What a simulated device offers: its fixed input ranges, the largest finite
// acquisition, the product type it reports unless NISIM_DEVICES gives one,
// and the constants its functions accept.
#pragma once

#include <array>
#include <cstdint>

namespace nisim {

// Bipolar input ranges, +-V, smallest first: a channel gets the smallest one
// that covers its minimum and maximum value.
inline constexpr std::array<double, 4> kInputRanges = {0.2, 1.0, 5.0, 10.0};

// The largest finite sample count per channel (a read reports its count as an
// int32, so one read of every sample must fit).
inline constexpr std::uint64_t kMaxFiniteSamples = 2147483647;

// The most analog-input channels NISIM_DEVICES may give a device.
inline constexpr int kMaxChannelsPerDevice = 256;

// A device's product type when NISIM_DEVICES names none: says it is no
// real product.
inline constexpr const char* kDefaultProductType = "Simulated DAQ";

// Constants of the published interface that the stand-in accepts.
inline constexpr std::int32_t kValVolts = 10348;
inline constexpr std::int32_t kValRising = 10280;
inline constexpr std::int32_t kValFalling = 10171;
inline constexpr std::int32_t kValFiniteSamps = 10178;
inline constexpr std::int32_t kValContSamps = 10123;
inline constexpr std::int32_t kValAuto = -1;
inline constexpr std::uint32_t kValGroupByChannel = 0;
inline constexpr std::uint32_t kValGroupByScanNumber = 1;
inline constexpr double kValWaitInfinitely = -1.0;

}  // namespace nisim
