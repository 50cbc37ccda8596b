/*
 * Turns a channel expression into the full list of channel names, and a list of names back into
 * one text. expand_channels cuts the expression at its commas and trims each part; expand_item has
 * read_item split the part into a device and a channel range, then appends one name per channel.
 * The views used in between point into the caller's text, while the names are copies. The first
 * part that fails ends the parse with its reason, and no names are handed back.
 */
#include "wavegrab/configurable/channel_expression.h"

#include <string_view>

namespace wavegrab {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Printable ASCII and the bytes above it, but not what separates an
// expression's parts, a blank or a quote.
bool is_device_character(char c) {
  // Unsigned, so that bytes above 0x7F pass the > 0x20 test where char is signed.
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte != 0x7F && c != '/' && c != ':' && c != ',' && c != '"';
}

// Decimal digits alone, at most kLargestChannelNumber.
bool read_number(std::string_view digits, unsigned& number) {
  if (digits.empty()) return false;
  number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<unsigned>(c - '0');
    // Checked at each digit: number is at most 65535 before a step, so the step reaches at most
    // 655359 and cannot overflow.
    if (number > kLargestChannelNumber) return false;
  }
  return true;
}

// An item's range of channels on its device; false when it is not an item.
struct Item {
  std::string_view device;
  unsigned first = 0;
  unsigned last = 0;
};

bool read_item(std::string_view text, Item& item) {
  const auto slash = text.find('/');
  if (slash == 0 || slash == std::string_view::npos) return false;
  item.device = text.substr(0, slash);
  if (item.device.size() > kLongestDeviceName) return false;
  for (const char c : item.device) {
    if (!is_device_character(c)) return false;
  }
  std::string_view channels = text.substr(slash + 1);
  if (channels.size() < 2 || (channels[0] != 'a' && channels[0] != 'A') ||
      (channels[1] != 'i' && channels[1] != 'I')) {
    return false;
  }
  channels.remove_prefix(2);
  const auto colon = channels.find(':');
  // Without a colon, substr runs to the end: ai7 gives 7 as first and last.
  if (!read_number(channels.substr(0, colon), item.first)) return false;
  item.last = item.first;
  return colon == std::string_view::npos || read_number(channels.substr(colon + 1), item.last);
}

// One item's channels appended to `names`; otherwise why the item is none.
std::string expand_item(std::string_view text, std::vector<std::string>& names) {
  if (text.empty()) return "an empty item";
  Item item;
  if (!read_item(text, item)) {
    return "\"" + std::string(text) + "\" is not Device/aiN or Device/aiN:M (N from 0 to " +
           std::to_string(kLargestChannelNumber) + ", a device name of " +
           std::to_string(kLongestDeviceName) + " bytes at most)";
  }
  const bool up = item.first <= item.last;
  const std::size_t count = (up ? item.last - item.first : item.first - item.last) + 1;
  // names holds at most kMostChannels, so the subtraction cannot wrap; the check comes before any
  // name is added.
  if (count > kMostChannels - names.size()) {
    return "more than " + std::to_string(kMostChannels) + " channels";
  }
  const std::string prefix = std::string(item.device) + "/ai";
  // The end is tested before the step: ai2:0 gives 2, 1, 0 and stops without counting below zero.
  for (unsigned n = item.first;; n = up ? n + 1 : n - 1) {
    names.push_back(prefix + std::to_string(n));
    if (n == item.last) break;
  }
  return "";
}

}  // namespace

ChannelExpansion expand_channels(const char* expression) {
  ChannelExpansion expansion;
  std::string_view rest = expression;
  for (;;) {
    const auto comma = rest.find(',');
    expansion.problem = expand_item(trimmed(rest.substr(0, comma)), expansion.names);
    if (!expansion.problem.empty()) {
      expansion.names.clear();
      return expansion;
    }
    if (comma == std::string_view::npos) break;
    // After a trailing comma rest is empty, and the next pass refuses it as an empty item.
    rest.remove_prefix(comma + 1);
  }
  expansion.parsed = true;
  return expansion;
}

std::string join_channels(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

}  // namespace wavegrab
