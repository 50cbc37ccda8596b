#include "settings.h"

#include <limits>
#include <tuple>

#include "environment.h"
#include "text_fields.h"

namespace d2ksim {

bool SettingsText::operator==(const SettingsText& other) const {
  return std::tie(cards, fail, trace) == std::tie(other.cards, other.fail, other.trace);
}

SettingsText CurrentSettingsText() {
  return {EnvironmentVariable("D2KSIM_CARDS"), EnvironmentVariable("D2KSIM_FAIL"),
          EnvironmentVariable("D2KSIM_TRACE")};
}

Settings ParseSettings(const SettingsText& text) {
  Settings settings;
  const std::string cards = text.cards.value_or("0");
  for (const std::string_view field : SplitFields(cards, ',')) {
    if (const auto number = ParseInteger(field, 0, std::numeric_limits<U16>::max())) {
      settings.cardNumbers.push_back(static_cast<U16>(*number));
    }
  }
  settings.injected = InjectedResults::Parse(text.fail.value_or(""));
  settings.tracePath = text.trace.value_or("");
  return settings;
}

}  // namespace d2ksim
