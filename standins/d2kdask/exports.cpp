// The four functions the vendor's library exports, each one simulated call.
#include "d2kdask.h"
#include "simulator.h"

using d2ksim::CardTable;
using d2ksim::DriverFunction;
using d2ksim::SimulateCall;

I16 KIT_STDCALL D2K_Register_Card(U16 cardType, U16 cardNumber) {
  return SimulateCall(DriverFunction::kRegisterCard, {cardType, cardNumber},
                      [&](CardTable& cards, std::optional<I16> injected) {
                        return cards.Register(cardType, cardNumber, injected);
                      });
}

I16 KIT_STDCALL D2K_AI_CH_Config(U16 cardId, U16 channel, U16 adRange) {
  return SimulateCall(DriverFunction::kChannelConfig, {cardId, channel, adRange},
                      [&](CardTable& cards, std::optional<I16>) {
                        return cards.ConfigureChannel(cardId, channel, adRange);
                      });
}

I16 KIT_STDCALL D2K_AI_VReadChannel(U16 cardId, U16 channel, F64* voltage) {
  return SimulateCall(DriverFunction::kReadChannel, {cardId, channel, voltage},
                      [&](CardTable& cards, std::optional<I16>) {
                        return cards.ReadChannel(cardId, channel, voltage);
                      });
}

I16 KIT_STDCALL D2K_Release_Card(U16 cardId) {
  return SimulateCall(DriverFunction::kReleaseCard, {cardId},
                      [&](CardTable& cards, std::optional<I16>) { return cards.Release(cardId); });
}
