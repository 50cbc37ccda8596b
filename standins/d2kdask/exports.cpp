// The four functions the vendor's library exports, each one simulated call.
#include "drivers/d2kdask.h"
#include "standins/d2kdask/calls.h"

using d2ksim::CardTable;
using d2ksim::Function;
using d2ksim::simulate_call;

// A forced result serves as the requested card ID: 5 registers the card under ID 5, provided the
// table's checks pass and that ID is free.
I16 KIT_STDCALL D2K_Register_Card(U16 cardType, U16 cardNumber) {
  return simulate_call(
      Function::kRegisterCard,
      [&](CardTable& cards, std::optional<I16> injected) {
        return cards.register_card(cardType, cardNumber, injected);
      },
      cardType, cardNumber);
}

// The forced result is left unnamed because the table has no use for it; the channel is configured
// all the same.
I16 KIT_STDCALL D2K_AI_CH_Config(U16 cardId, U16 channel, U16 adRange) {
  return simulate_call(
      Function::kChannelConfig,
      [&](CardTable& cards, std::optional<I16>) {
        return cards.configure_channel(cardId, channel, adRange);
      },
      cardId, channel, adRange);
}

// A null voltage pointer is passed on as it is, and read_channel refuses it before writing.
I16 KIT_STDCALL D2K_AI_VReadChannel(U16 cardId, U16 channel, F64* voltage) {
  return simulate_call(
      Function::kReadChannel,
      [&](CardTable& cards, std::optional<I16>) {
        return cards.read_channel(cardId, channel, voltage);
      },
      cardId, channel, voltage);
}

// The card is released even when a result is forced on work that runs.
I16 KIT_STDCALL D2K_Release_Card(U16 cardId) {
  return simulate_call(
      Function::kReleaseCard,
      [&](CardTable& cards, std::optional<I16>) { return cards.release(cardId); }, cardId);
}
