/*
 * Expands a channel expression with two calls to Wavegrab, the first to learn the size of the text
 * and the second to fill it, then splits the text into names.
 */
#include "cli/channel_names.h"

#include <cstdint>

#include "cli/text_parts.h"
#include "wavegrab.h"

namespace cli {

bool expand_channels(const std::string& expression, std::vector<std::string>& names) {
  const std::int32_t size = WavegrabExpandChannels(expression.c_str(), nullptr, 0, nullptr);
  if (size <= 0) return false;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (WavegrabExpandChannels(expression.c_str(), &text[0], size, nullptr) != 0) return false;
  // Drops the terminator and what follows it, so the last name carries no zero bytes.
  text.resize(text.find('\0'));
  if (text.empty()) return false;
  names = split_text(text, ", ");
  return true;
}

std::string channels_fault(const std::string& expression) {
  return "--channels '" + expression +
         "' is not a channel list such as Dev1/ai0, Dev1/ai0:3 or \"Dev1/ai0, Dev1/ai2\"";
}

}  // namespace cli
