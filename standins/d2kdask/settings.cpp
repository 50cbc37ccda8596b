/*
 * Builds one Settings value from the texts of the environment variables. The card list and the
 * forced results are each checked as they are parsed, and a text that fails leaves a problem in
 * the settings instead of stopping the parse. The trace path is taken as it stands.
 */
#include "standins/d2kdask/settings.h"

#include <limits>
#include <string_view>
#include <utility>

#include "standins/common/text.h"
#include "standins/d2kdask/functions.h"

namespace d2ksim {

namespace {

enum Variable : std::size_t { kCards, kFail, kTrace };
// The enumerators index both the names and the texts, so their order must match kVariableNames;
// this checks the trace entry.
static_assert(kTrace == kTraceVariable);

standin::SettingProblem problem_of(const SettingsTexts& texts, Variable variable,
                                   std::string reason) {
  return {kVariableNames[variable], texts[variable].value_or(""), std::move(reason)};
}

void parse_cards(const SettingsTexts& texts, Settings& settings) {
  // An unset variable means card 0, while one set to an empty text stays empty.
  const std::string cards = texts[kCards].value_or("0");
  for (const std::string_view item : standin::split_list(cards)) {
    const auto number = standin::parse_signed(item);
    // Checked before the narrowing cast below, which would turn 65536 into card 0. Cards ahead of
    // a bad item stay in the list, but the problem noted with them makes begin_call refuse the
    // call.
    if (!number || *number < 0 || *number > std::numeric_limits<U16>::max()) {
      return standin::note_problem(
          settings.problem,
          problem_of(texts, kCards, "a card number is not a whole number from 0 to 65535"));
    }
    settings.card_numbers.push_back(static_cast<U16>(*number));
  }
}

void parse_injected(const SettingsTexts& texts, Settings& settings) {
  constexpr standin::FaultForm kForm = {
      std::numeric_limits<I16>::min(), std::numeric_limits<I16>::max(), true,
      "each entry is written Function=result or Function=result@N",
      "a result is not a 16-bit integer"};
  if (auto reason = settings.faults.parse(texts[kFail].value_or(""), kFunctionNames, kForm)) {
    standin::note_problem(settings.problem, problem_of(texts, kFail, std::move(*reason)));
  }
}

}  // namespace

Settings parse_settings(const SettingsTexts& texts) {
  Settings settings;
  parse_cards(texts, settings);
  parse_injected(texts, settings);
  settings.trace_path = texts[kTrace].value_or("");
  return settings;
}

}  // namespace d2ksim
