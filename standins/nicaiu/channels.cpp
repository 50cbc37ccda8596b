#include "standins/nicaiu/channels.h"

#include <cmath>

#include "shared/number_text.h"
#include "standins/common/text.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/devices.h"

namespace nisim {

using standin::iequals;
using standin::parse_unsigned;
using standin::trim;

namespace {

Status no_such_channel(std::string_view written, const DeviceSpec* device, std::string why) {
  Status s(kErrPhysicalChanDoesNotExist);
  s.explain(std::move(why));
  s.field("Physical Channel Name", std::string(written));
  if (device != nullptr) {
    s.field("Device", device->name);
    // A device with 8 channels is listed as `ai0:7` after its name.
    s.field("Available Physical Channels",
            device->name + "/ai0:" + std::to_string(device->channels - 1));
  }
  return s;
}

// "aiN" or "aiN:M" (case-insensitive "ai"); false when it is neither.
bool parse_ai_part(std::string_view text, int& first, int& last) {
  if (text.size() < 3 || !iequals(text.substr(0, 2), "ai")) return false;
  text.remove_prefix(2);
  const auto colon = text.find(':');
  const auto a = parse_unsigned(text.substr(0, colon));
  // The limit keeps the casts to int below in range; whether the device has such a channel is
  // checked by the caller.
  if (!a || *a > 1000000) return false;
  // A single channel is a range whose two ends are equal.
  auto b = a;
  if (colon != std::string_view::npos) {
    b = parse_unsigned(text.substr(colon + 1));
    if (!b || *b > 1000000) return false;
  }
  first = static_cast<int>(*a);
  last = static_cast<int>(*b);
  return true;
}

}  // namespace

bool PhysicalChannel::operator==(const PhysicalChannel& o) const {
  return index == o.index && iequals(device, o.device);
}

Status resolve_physical_channels(std::string_view text, const Settings& settings,
                                 std::vector<PhysicalChannel>& out) {
  // Channels gather here first, so an error in a later item leaves `out` untouched.
  std::vector<PhysicalChannel> found;
  std::string_view rest = text;
  for (;;) {
    const auto comma = rest.find(',');
    const std::string_view item = trim(rest.substr(0, comma));
    // A trailing comma also ends up here, because the rest after it is an empty item.
    if (item.empty()) {
      return no_such_channel(item, nullptr, "The physical channel name is empty.");
    }
    const auto slash = item.find('/');
    // Without a slash the whole item is taken as the device name, so an unknown device is reported
    // before a malformed channel part.
    const std::string device_name(item.substr(0, slash));
    const DeviceSpec* device = settings.device_named(device_name);
    if (device == nullptr) return unknown_device(device_name, settings);
    int first = 0;
    int last = 0;
    if (slash == std::string_view::npos || !parse_ai_part(item.substr(slash + 1), first, last)) {
      return no_such_channel(item, device,
                             "Analog-input channels are named DeviceName/aiN or DeviceName/aiN:M.");
    }
    // Both ends are checked because a range may run downwards, which makes `first` the larger one.
    if (first >= device->channels || last >= device->channels) {
      return no_such_channel(item, device, "");
    }
    // `ai3:1` gives channels 3, 2, 1. The end test follows the push, so the last channel is
    // included and a single channel runs once. Duplicates are kept.
    const int step = first <= last ? 1 : -1;
    for (int i = first;; i += step) {
      found.push_back({device->name, i});
      if (i == last) break;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  out.insert(out.end(), found.begin(), found.end());
  return Status();
}

Status choose_input_range(double min_value, double max_value, double& range) {
  const double widest = kInputRanges.back();
  const std::string possible = kit::shortest_text(-widest) + " to " + kit::shortest_text(widest);
  const auto refused = [&](const char* property, double value) {
    return Status(kErrInvalidAttributeValue)
        .field("Property", property)
        .field("Requested Value", kit::shortest_text(value))
        .field("Possible Values", possible);
  };
  if (std::isnan(max_value) || max_value > widest) return refused("AI.Max", max_value);
  if (std::isnan(min_value) || min_value < -widest) return refused("AI.Min", min_value);
  if (!(min_value < max_value)) {
    return Status(kErrMinNotLessThanMax)
        .field("Minimum Value", kit::shortest_text(min_value))
        .field("Maximum Value", kit::shortest_text(max_value));
  }
  for (const double r : kInputRanges) {
    if (-r <= min_value && max_value <= r) {
      range = r;
      break;
    }
  }
  return Status();
}

}  // namespace nisim
