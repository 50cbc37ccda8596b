// The four functions the vendor's library exports, each one simulated call.
#include "drivers/d2kdask.h"
#include "standins/d2kdask/simulator.h"

using d2ksim::CardTable;
using d2ksim::Function;
using d2ksim::simulate_call;

I16 KIT_STDCALL D2K_Register_Card(U16 cardType, U16 cardNumber) {
  return simulate_call(Function::kRegisterCard, {cardType, cardNumber},
                       [&](CardTable& cards, std::optional<I16> injected) {
                         return cards.register_card(cardType, cardNumber, injected);
                       });
}

I16 KIT_STDCALL D2K_AI_CH_Config(U16 cardId, U16 channel, U16 adRange) {
  return simulate_call(Function::kChannelConfig, {cardId, channel, adRange},
                       [&](CardTable& cards, std::optional<I16>) {
                         return cards.configure_channel(cardId, channel, adRange);
                       });
}

I16 KIT_STDCALL D2K_AI_VReadChannel(U16 cardId, U16 channel, F64* voltage) {
  return simulate_call(Function::kReadChannel, {cardId, channel, voltage},
                       [&](CardTable& cards, std::optional<I16>) {
                         return cards.read_channel(cardId, channel, voltage);
                       });
}

I16 KIT_STDCALL D2K_Release_Card(U16 cardId) {
  return simulate_call(Function::kReleaseCard, {cardId},
                       [&](CardTable& cards, std::optional<I16>) { return cards.release(cardId); });
}
