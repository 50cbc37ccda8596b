/*
 * Answers each request with the negative code of the first check that fails, so the order of the
 * checks decides which error a caller sees. A registration ties a card ID to a card number and its
 * configured channels, and releasing drops it whole. Reading counts are kept by card number, so a
 * card registered again under another ID continues its waveform.
 */
#include "standins/d2kdask/card_table.h"

#include <algorithm>

#include "standins/d2kdask/error_codes.h"
#include "standins/d2kdask/simulated_waveform.h"

namespace d2ksim {

CardTable::CardTable(const std::vector<U16>& card_numbers)
    : card_numbers_(card_numbers.begin(), card_numbers.end()) {}

I16 CardTable::register_card(U16 card_type, U16 card_number, std::optional<I16> requested_id) {
  if (card_type != DAQ_2204) {
    return kErrorUnknownCardType;
  }
  if (card_numbers_.count(card_number) == 0) {
    return kErrorInvalidCardNumber;
  }
  // Registrations are keyed by card ID, so finding a card number takes a search through the
  // values.
  const bool registered = std::any_of(
      registrations_.begin(), registrations_.end(),
      [card_number](const auto& entry) { return entry.second.card_number == card_number; });
  if (registered) {
    return kErrorCardAlreadyRegistered;
  }
  const I16 card_id = requested_id.value_or(free_card_id());
  // A full table makes free_card_id return a negative code, caught here. The sign is tested before
  // the cast, which would turn -3 into 65533.
  if (card_id < 0 || registrations_.count(static_cast<U16>(card_id)) != 0) {
    return kErrorTooManyCardRegistered;
  }
  registrations_.emplace(static_cast<U16>(card_id), Registration{card_number, {}});
  return card_id;
}

I16 CardTable::free_card_id() const {
  // Gaps are filled first: with 0, 1 and 3 taken, the result is 2.
  for (std::size_t id = 0; id < kMaxRegisteredCards; ++id) {
    if (registrations_.count(static_cast<U16>(id)) == 0) {
      return static_cast<I16>(id);
    }
  }
  return kErrorTooManyCardRegistered;
}

I16 CardTable::configure_channel(U16 card_id, U16 channel, U16 ad_range) {
  const auto registration = registrations_.find(card_id);
  if (registration == registrations_.end()) {
    return kErrorCardNotRegistered;
  }
  if (channel >= kChannelCount) {
    return kErrorInvalidIoChannel;
  }
  if (ad_range != AD_B_10_V) {
    return kErrorInvalidAdRange;
  }
  registration->second.configured_channels.insert(channel);
  return kNoError;
}

I16 CardTable::read_channel(U16 card_id, U16 channel, F64* voltage) {
  const auto registration = registrations_.find(card_id);
  if (registration == registrations_.end()) {
    return kErrorCardNotRegistered;
  }
  if (channel >= kChannelCount) {
    return kErrorInvalidIoChannel;
  }
  if (voltage == nullptr) {
    return kErrorNullVoltagePointer;
  }
  if (registration->second.configured_channels.count(channel) == 0) {
    return kErrorChannelNotConfigured;
  }
  // The first reading of a channel creates its count at 0. Failed checks return earlier, so they
  // do not advance the waveform.
  std::uint64_t& taken = readings_taken_[{registration->second.card_number, channel}];
  *voltage = simulated_reading(channel, taken);
  ++taken;
  return kNoError;
}

I16 CardTable::release(U16 card_id) {
  return registrations_.erase(card_id) == 0 ? kErrorCardNotRegistered : kNoError;
}

}  // namespace d2ksim
