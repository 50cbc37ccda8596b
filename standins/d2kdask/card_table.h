// The simulated cards: which card numbers exist, which are registered under
// which card ID, the channels each registration has configured, and how many
// readings each channel of each card has given (which selects the next value
// of its waveform; releasing a card does not reset it).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "drivers/d2kdask.h"

namespace d2ksim {

// Registrations at once, as card IDs 0..31 allow.
inline constexpr std::size_t kMaxRegisteredCards = 32;

class CardTable {
 public:
  explicit CardTable(const std::vector<U16>& card_numbers);

  // The card ID (the lowest one free, or `requested_id` when given), or an error.
  I16 register_card(U16 card_type, U16 card_number, std::optional<I16> requested_id);
  I16 configure_channel(U16 card_id, U16 channel, U16 ad_range);
  I16 read_channel(U16 card_id, U16 channel, F64* voltage);
  I16 release(U16 card_id);

 private:
  struct Registration {
    U16 card_number;
    std::set<U16> configured_channels;
  };
  I16 free_card_id() const;

  std::set<U16> card_numbers_;
  std::map<U16, Registration> registrations_;                    // by card ID
  std::map<std::pair<U16, U16>, std::uint64_t> readings_taken_;  // by card number and channel
};

}  // namespace d2ksim
