// Physical channel names ("Dev1/ai0", "Dev1/ai0:3", "Dev1/ai0, Dev2/ai1")
// resolved against the configured devices, and the input range a channel's
// minimum and maximum value choose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

struct PhysicalChannel {
  std::string device;  // as configured (the device's own spelling)
  int index = 0;       // aiN
  std::string name() const { return device + "/ai" + std::to_string(index); }
  bool operator==(const PhysicalChannel& o) const;  // same device and index
};

// Appends the channels of `text`, in the order written, to `out`; on an error
// nothing is appended.
Status resolve_physical_channels(std::string_view text, const Settings& settings,
                                 std::vector<PhysicalChannel>& out);

// The smallest input range (+-range volts) that holds [min_value, max_value].
Status choose_input_range(double min_value, double max_value, double& range);

}  // namespace nisim
