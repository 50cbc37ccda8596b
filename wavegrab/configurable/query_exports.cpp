// The exports that tell a caller what it can acquire before it acquires:
// the channels of an expression, the driver's devices, the kit's version.
#include <cstdint>
#include <string>

#include "wavegrab.h"
#include "wavegrab/configurable/channel_expression.h"
#include "wavegrab/configurable/device_list.h"
#include "wavegrab/configurable/export_results.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/step_chain.h"

using wavegrab::hand_over_whole;
using wavegrab::usable_buffer;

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
  std::int32_t handed = 0;
  std::string text;
  const wavegrab::ErrorRecord record = wavegrab::guarded([&](wavegrab::ErrorRecord& r) {
    wavegrab::DeviceApi api;
    if (!wavegrab::bind_device_api(api, r)) return;
    wavegrab::StepChain chain(api.get_extended_error_info);
    if (wavegrab::compose_device_list(api, text, chain)) {
      handed = hand_over_whole(text, list, listSize);
    }
    r = chain.record();
  });
  return wavegrab::hand_back_whole(record, handed, text, "the list", list, listSize, errorText,
                                   errorTextSize);
}

int32_t WAVEGRAB_CDECL WavegrabVersion(char* text, int32_t textSize) {
  wavegrab::hand_text(WAVEGRAB_VERSION_STRING, text, textSize);
  return WAVEGRAB_VERSION_MAJOR * 10000 + WAVEGRAB_VERSION_MINOR * 100 + WAVEGRAB_VERSION_PATCH;
}

}  // extern "C"
