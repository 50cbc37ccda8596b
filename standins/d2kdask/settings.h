// The simulated driver's configuration, from its own environment variables:
//   D2KSIM_CARDS  card numbers that exist, `n[,n...]`; empty for none (default `0`)
//   D2KSIM_FAIL   results forced on its functions (see injected_results.h)
//   D2KSIM_TRACE  file to which every call is appended
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "d2kdask.h"
#include "injected_results.h"

namespace d2ksim {

// The variables as set, so a change can be seen by comparing.
struct SettingsText {
  std::optional<std::string> cards;
  std::optional<std::string> fail;
  std::optional<std::string> trace;

  bool operator==(const SettingsText& other) const;
  bool operator!=(const SettingsText& other) const { return !(*this == other); }
};

SettingsText CurrentSettingsText();

struct Settings {
  std::vector<U16> cardNumbers;
  InjectedResults injected;
  std::string tracePath;  // empty: no trace
};

// Card numbers that are not numbers from 0 to 65535 are ignored.
Settings ParseSettings(const SettingsText& text);

}  // namespace d2ksim
