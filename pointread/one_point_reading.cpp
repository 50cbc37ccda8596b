#include "pointread/one_point_reading.h"

#include "drivers/d2kdask.h"

namespace pointread {

Reading take_reading(std::uint16_t card_number, std::uint16_t channel, double* voltage) {
  const I16 card_id = D2K_Register_Card(DAQ_2204, card_number);
  if (card_id < 0) return {card_id, "D2K_Register_Card"};
  const auto card = static_cast<U16>(card_id);
  Reading reading;
  // The configuration warns with a positive result; the reading succeeds only with 0.
  const I16 configured = D2K_AI_CH_Config(card, channel, AD_B_10_V);
  if (configured < 0) {
    reading = {configured, "D2K_AI_CH_Config"};
  } else {
    const I16 read = D2K_AI_VReadChannel(card, channel, voltage);
    if (read != 0) reading = {read, "D2K_AI_VReadChannel"};
  }
  // Released on every path once registered; its result changes nothing for the caller.
  D2K_Release_Card(card);
  return reading;
}

}  // namespace pointread
