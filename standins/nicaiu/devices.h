// The device queries: what the configured devices report of themselves (names,
// product types, analog-input channels, largest rate), and how the driver's
// text getters hand a text to their caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

// Every configured device, as configured, separated by ", "; empty for none.
std::string device_names(const Settings& settings);

// -200220 for a device that is not configured, naming the ones that are.
Status unknown_device(const std::string& name, const Settings& settings);

// The named device (case-insensitive) or why not: -200604 for a null name,
// -200220 for an unknown one.
Status find_device(const Settings& settings, const char* name, const DeviceSpec*& device);

// "Dev1/ai0, Dev1/ai1, ...": the device's analog-input channels in order.
std::string physical_channel_list(const DeviceSpec& device);

// The size a getter's caller needs for `text`: its length + 1.
std::int32_t needed_size(std::string_view text);

// Hands `text` out as a getter does: `size` 0 asks for the size (returned as
// a positive status, nothing written); otherwise a null `data` is -200604 and
// a buffer smaller than the size -200228, both writing nothing; else the text,
// NUL-terminated, and `wrote` becomes true.
Status hand_out_text(std::string_view text, char* data, std::uint32_t size, bool& wrote);

}  // namespace nisim
