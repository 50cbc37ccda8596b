/*
 * Turns the driver's tab-separated device list into aligned text lines. It works in two passes:
 * the first splits every line into a Device, and the second puts the lines together once the
 * widest name and product are known.
 */
#include "cli/device_lines.h"

#include <algorithm>
#include <vector>

#include "cli/text_parts.h"

namespace cli {

namespace {

struct Device {
  std::string name;
  std::string product;
  std::string rate;
  std::vector<std::string> channels;
};

std::string inputs(const std::vector<std::string>& channels) {
  switch (channels.size()) {
    case 0:
      return "no analog inputs";
    case 1:
      return "1 analog input (" + channels.front() + ")";
    default:
      return std::to_string(channels.size()) + " analog inputs (" + channels.front() + " to " +
             channels.back() + ")";
  }
}

// `width` must not be less than the text's length: the subtraction is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string device_lines(const std::string& list) {
  std::vector<Device> devices;
  for (const std::string& line : split_text(list, "\n")) {
    if (line.empty()) continue;
    std::vector<std::string> fields = split_text(line, "\t");
    // Makes it exactly four fields: a short line gets empty ones and surplus ones are dropped, so
    // fields[3] exists below.
    fields.resize(4);
    devices.push_back(
        {fields[0], fields[1], fields[2],
         fields[3].empty() ? std::vector<std::string>() : split_text(fields[3], ", ")});
  }
  std::size_t name_width = 0;
  std::size_t product_width = 0;
  for (const Device& device : devices) {
    name_width = std::max(name_width, device.name.size());
    product_width = std::max(product_width, device.product.size());
  }
  std::string lines;
  for (const Device& device : devices) {
    lines += padded(device.name, name_width) + "  " + padded(device.product, product_width) + "  " +
             inputs(device.channels) + ", up to " + device.rate + " S/s\n";
  }
  return lines;
}

}  // namespace cli
