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

#include "d2kdask.h"

namespace d2ksim {

// Registrations at once, as card IDs 0..31 allow.
inline constexpr std::size_t kMaxRegisteredCards = 32;

class CardTable {
 public:
  explicit CardTable(const std::vector<U16>& cardNumbers);

  // The card ID (the lowest one free, or `requestedId` when given), or an error.
  I16 Register(U16 cardType, U16 cardNumber, std::optional<I16> requestedId);
  I16 ConfigureChannel(U16 cardId, U16 channel, U16 adRange);
  I16 ReadChannel(U16 cardId, U16 channel, F64* voltage);
  I16 Release(U16 cardId);

 private:
  struct Registration {
    U16 cardNumber;
    std::set<U16> configuredChannels;
  };
  I16 FreeCardId() const;

  std::set<U16> cardNumbers_;
  std::map<U16, Registration> registrations_;                   // by card ID
  std::map<std::pair<U16, U16>, std::uint64_t> readingsTaken_;  // by card number and channel
};

}  // namespace d2ksim
