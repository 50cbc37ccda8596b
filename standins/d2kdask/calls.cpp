/*
 * Owns the card table behind the driver calls, made on first use and deleted at teardown. A
 * settings change assigns a new table into the same object, dropping registrations, configured
 * channels and reading counts.
 */
#include "standins/d2kdask/calls.h"

#include "standins/common/text.h"

namespace d2ksim {

namespace {
CardTable* g_cards = nullptr;  // from the first call to teardown, under the lock

void release_cards() {
  delete g_cards;
  g_cards = nullptr;
}
}  // namespace

CardTable& cards() {
  // Without card numbers, registering a DAQ_2204 gives kErrorInvalidCardNumber until
  // settings_changed supplies some.
  if (g_cards == nullptr) g_cards = new CardTable({});
  return *g_cards;
}

void CallSide::settings_changed(const Settings& settings) {
  cards() = CardTable(settings.card_numbers);
}

void CallSide::trace_settings(standin::TraceLine& line, const Settings& settings) {
  if (const auto& problem = settings.problem) {
    line.output("variable", problem->variable)
        .output("value", standin::quote(problem->value))
        .output("reason", standin::quote(problem->reason));
  }
}

}  // namespace d2ksim

void standin::release_simulation() {
  d2ksim::Call::release();
  d2ksim::release_cards();
}
