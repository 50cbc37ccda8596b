/*
 * Answers queries about the configured devices and copies the resulting text into a caller's
 * buffer. Lookups go through find_device, whose failure status lists the known names.
 */
#include "standins/nicaiu/devices.h"

#include <algorithm>
#include <cstring>

#include "standins/nicaiu/channels.h"

namespace nisim {

std::string device_names(const Settings& settings) {
  std::string names;
  for (const DeviceSpec& d : settings.devices) {
    if (!names.empty()) names += ", ";
    names += d.name;
  }
  return names;
}

Status unknown_device(const std::string& name, const Settings& settings) {
  const std::string known = device_names(settings);
  return Status(kErrInvalidDeviceID)
      .field("Device Specified", name)
      .field("Suggested Device(s)", known.empty() ? "none" : known);
}

Status find_device(const Settings& settings, const char* name, const DeviceSpec*& device) {
  if (name == nullptr) return Status(kErrNullPtr).field("Parameter", "device");
  // `device` is overwritten even when the lookup fails, and is then null.
  device = settings.device_named(name);
  return device == nullptr ? unknown_device(name, settings) : Status();
}

std::string physical_channel_list(const DeviceSpec& device) {
  std::string list;
  for (int i = 0; i < device.channels; ++i) {
    if (i > 0) list += ", ";
    // Built with PhysicalChannel::name, so the list is spelled as resolved channels are.
    list += PhysicalChannel{device.name, i}.name();
  }
  return list;
}

std::int32_t needed_size(std::string_view text) {
  // The cap keeps the size a positive int32, since a negative one would read as an error.
  return static_cast<std::int32_t>(std::min<std::size_t>(text.size() + 1, 0x7fffffff));
}

Status hand_out_text(std::string_view text, char* data, std::uint32_t size, bool& wrote) {
  const std::int32_t needed = needed_size(text);
  // Tested before the pointer, so a size query may pass a null buffer.
  if (size == 0) return Status(needed);
  if (data == nullptr) return Status(kErrNullPtr).field("Parameter", "data");
  // A short buffer gets no partial text: `Dev1` needs 5 bytes, and a size of 4 is refused.
  if (size < static_cast<std::uint32_t>(needed)) {
    return Status(kErrStringBufferTooSmall)
        .explain("Ask for the size first: call the function with a buffer size of 0.")
        .field("Buffer Size in Bytes", std::to_string(size))
        .field("Required Buffer Size in Bytes", std::to_string(needed));
  }
  std::memcpy(data, text.data(), text.size());
  // The terminator is written separately because a string_view need not be followed by one.
  data[text.size()] = '\0';
  wrote = true;
  return Status();
}

}  // namespace nisim
