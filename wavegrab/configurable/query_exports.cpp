// The exports that tell a caller what it can acquire before it acquires:
// the channels of an expression, the driver's devices, the kit's version.
#include <cstdint>
#include <cstring>
#include <string>

#include "wavegrab.h"
#include "wavegrab/configurable/channel_expression.h"
#include "wavegrab/configurable/device_list.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/step_chain.h"

namespace {

// A whole text into a caller's buffer of `size` bytes: with size 0 the size
// it needs; otherwise 0 when it fits, else kCapacity and an empty text.
std::int32_t hand_over_whole(const std::string& text, char* buffer, std::int32_t size) {
  const std::size_t needed = text.size() + 1;
  if (needed > static_cast<std::size_t>(INT32_MAX)) {
    if (size > 0) buffer[0] = '\0';
    return wavegrab::kCapacity;
  }
  if (size == 0) return static_cast<std::int32_t>(needed);
  if (needed > static_cast<std::size_t>(size)) {
    buffer[0] = '\0';
    return wavegrab::kCapacity;
  }
  std::memcpy(buffer, text.c_str(), needed);
  return 0;
}

bool usable_buffer(const char* buffer, std::int32_t size) {
  return size == 0 || (size > 0 && buffer != nullptr);
}

}  // namespace

extern "C" {

int32_t WAVEGRAB_CDECL WavegrabExpandChannels(const char* channels, char* names, int32_t namesSize,
                                              int32_t* channelCount) {
  if (channels == nullptr || !usable_buffer(names, namesSize)) {
    return wavegrab::kInvalidArgument;
  }
  std::int32_t status = 0;
  const wavegrab::ErrorRecord record = wavegrab::guarded([&](wavegrab::ErrorRecord&) {
    const wavegrab::ChannelExpansion expansion = wavegrab::expand_channels(channels);
    if (channelCount != nullptr) *channelCount = static_cast<std::int32_t>(expansion.names.size());
    if (!expansion.parsed) {
      if (namesSize > 0) names[0] = '\0';
      status = wavegrab::kBadChannels;
      return;
    }
    status = hand_over_whole(wavegrab::join_channels(expansion.names), names, namesSize);
  });
  return record.code != 0 ? record.code : status;
}

int32_t WAVEGRAB_CDECL WavegrabListDevices(char* list, int32_t listSize, char* errorText,
                                           int32_t errorTextSize) {
  if (!usable_buffer(list, listSize)) {
    return wavegrab::hand_back(
        wavegrab::own_record(wavegrab::kInvalidArgument, "no buffer for the list (NULL)"),
        errorText, errorTextSize);
  }
  std::int32_t status = 0;
  const wavegrab::ErrorRecord record = wavegrab::guarded([&](wavegrab::ErrorRecord& r) {
    wavegrab::DeviceApi api;
    if (!wavegrab::bind_device_api(api, r)) return;
    wavegrab::StepChain chain(api.get_extended_error_info);
    std::string text;
    if (wavegrab::compose_device_list(api, text, chain)) {
      status = hand_over_whole(text, list, listSize);
    }
    r = chain.record();
    if (status == wavegrab::kCapacity) {
      const std::string description =
          "the list needs " + std::to_string(text.size() + 1) + " bytes";
      r = wavegrab::own_record(wavegrab::kCapacity, description.c_str());
    }
  });
  const std::int32_t code = wavegrab::hand_back(record, errorText, errorTextSize);
  if (code < 0) {
    if (listSize > 0) list[0] = '\0';
    return code;
  }
  // The size the list needs, when that was asked; else a warning or 0.
  return status > 0 ? status : code;
}

int32_t WAVEGRAB_CDECL WavegrabVersion(char* text, int32_t textSize) {
  wavegrab::hand_text(WAVEGRAB_VERSION_STRING, text, textSize);
  return WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH;
}

}  // extern "C"
