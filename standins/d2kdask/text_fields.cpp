/*
 * Cuts setting texts into trimmed views and reads integers from them; the views point into the
 * caller's text, which must outlive them.
 */
#include "text_fields.h"

#include <charconv>

namespace d2ksim {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  // Without this test a blank text would give one empty field. Empty fields inside a text are
  // kept: `a,,b` gives three.
  if (Trimmed(text).empty()) {
    return fields;
  }
  for (;;) {
    const auto end = text.find(separator);
    fields.push_back(Trimmed(text.substr(0, end)));
    if (end == std::string_view::npos) {
      return fields;
    }
    text.remove_prefix(end + 1);
  }
}

std::optional<long> ParseInteger(std::string_view text, long minimum, long maximum) {
  text = Trimmed(text);
  // from_chars takes no plus sign; a leading one is common in settings.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
    // The plus stays in front of a minus, so `+-5` is refused by from_chars instead of being read
    // as -5.
    text.remove_prefix(1);
  }
  long value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Comparing `stop` with `end` refuses trailing characters, as in `12x`.
  if (text.empty() || error != std::errc() || stop != end || value < minimum || value > maximum) {
    return std::nullopt;
  }
  return value;
}

}  // namespace d2ksim
