#include "d2kdask.h"
#include "pointread.h"

int32_t POINTREAD_CDECL AI_OnePoint(uint16_t cardNumber, uint16_t channel, double* voltage) {
  const I16 cardId = D2K_Register_Card(DAQ_2204, cardNumber);
  if (cardId < 0) {
    return 0;
  }
  const auto card = static_cast<U16>(cardId);
  // The configuration warns with a positive result; the reading succeeds only with 0.
  const bool taken = D2K_AI_CH_Config(card, channel, AD_B_10_V) >= 0 &&
                     D2K_AI_VReadChannel(card, channel, voltage) == 0;
  // Released on every path once registered; its result changes nothing for the caller.
  D2K_Release_Card(card);
  return taken ? 1 : 0;
}
