#include "card_table.h"

#include <algorithm>

#include "error_codes.h"
#include "waveform.h"

namespace d2ksim {

CardTable::CardTable(const std::vector<U16>& cardNumbers)
    : cardNumbers_(cardNumbers.begin(), cardNumbers.end()) {}

I16 CardTable::Register(U16 cardType, U16 cardNumber, std::optional<I16> requestedId) {
  if (cardType != DAQ_2204) {
    return kErrorUnknownCardType;
  }
  if (cardNumbers_.count(cardNumber) == 0) {
    return kErrorInvalidCardNumber;
  }
  const bool registered = std::any_of(
      registrations_.begin(), registrations_.end(),
      [cardNumber](const auto& entry) { return entry.second.cardNumber == cardNumber; });
  if (registered) {
    return kErrorCardAlreadyRegistered;
  }
  const I16 cardId = requestedId.value_or(FreeCardId());
  if (cardId < 0 || registrations_.count(static_cast<U16>(cardId)) != 0) {
    return kErrorTooManyCardRegistered;
  }
  registrations_.emplace(static_cast<U16>(cardId), Registration{cardNumber, {}});
  return cardId;
}

I16 CardTable::FreeCardId() const {
  for (std::size_t id = 0; id < kMaxRegisteredCards; ++id) {
    if (registrations_.count(static_cast<U16>(id)) == 0) {
      return static_cast<I16>(id);
    }
  }
  return kErrorTooManyCardRegistered;
}

I16 CardTable::ConfigureChannel(U16 cardId, U16 channel, U16 adRange) {
  const auto registration = registrations_.find(cardId);
  if (registration == registrations_.end()) {
    return kErrorCardNotRegistered;
  }
  if (channel >= kChannelCount) {
    return kErrorInvalidIoChannel;
  }
  if (adRange != AD_B_10_V) {
    return kErrorInvalidAdRange;
  }
  registration->second.configuredChannels.insert(channel);
  return kNoError;
}

I16 CardTable::ReadChannel(U16 cardId, U16 channel, F64* voltage) {
  const auto registration = registrations_.find(cardId);
  if (registration == registrations_.end()) {
    return kErrorCardNotRegistered;
  }
  if (channel >= kChannelCount) {
    return kErrorInvalidIoChannel;
  }
  if (voltage == nullptr) {
    return kErrorNullVoltagePointer;
  }
  if (registration->second.configuredChannels.count(channel) == 0) {
    return kErrorChannelNotConfigured;
  }
  std::uint64_t& taken = readingsTaken_[{registration->second.cardNumber, channel}];
  *voltage = SimulatedReading(channel, taken);
  ++taken;
  return kNoError;
}

I16 CardTable::Release(U16 cardId) {
  return registrations_.erase(cardId) == 0 ? kErrorCardNotRegistered : kNoError;
}

}  // namespace d2ksim
