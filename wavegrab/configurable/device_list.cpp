/*
 * Builds the device text by asking the driver for its device names, splitting them, and querying
 * each device in turn for one line. Every query enters its failure in the shared chain, and the
 * first failure ends the whole listing, so the text is complete only when compose_device_list
 * returns true.
 */
#include "wavegrab/configurable/device_list.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "shared/number_text.h"

namespace wavegrab {

namespace {

// A text getter's whole text: its size asked first (a smaller buffer's
// outcome is not settled), then the text.
template <class Getter>
bool fetch_text(Getter get, const char* operation, std::string& text, StepChain& chain) {
  const int32 size = get(nullptr, 0);
  if (size < 0) {
    chain.enter(size, operation);
    return false;
  }
  // One byte more than the driver is told of, so the text ends in a NUL even if the driver fills
  // all it was given.
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
  const int32 status = get(buffer.data(), static_cast<uInt32>(size));
  chain.enter(status, operation);
  if (DAQmxFailed(status)) return false;
  text.assign(buffer.data(), std::strlen(buffer.data()));
  return true;
}

// Order is kept, blanks around a name are trimmed and empty entries dropped: "Dev1, ,Dev2" gives
// "Dev1" and "Dev2".
std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const auto comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

bool add_device(const DeviceApi& api, const std::string& device, std::string& list,
                StepChain& chain) {
  const char* name = device.c_str();
  std::string product;
  std::string channels;
  float64 rate = 0.0;
  if (!fetch_text(
          [&](char* data, uInt32 size) { return api.get_dev_product_type(name, data, size); },
          "DAQmxGetDevProductType", product, chain) ||
      !fetch_text(
          [&](char* data, uInt32 size) { return api.get_dev_ai_physical_chans(name, data, size); },
          "DAQmxGetDevAIPhysicalChans", channels, chain)) {
    return false;
  }
  chain.enter(api.get_dev_ai_max_single_chan_rate(name, &rate), "DAQmxGetDevAIMaxSingleChanRate");
  if (chain.failed()) return false;
  // Appended only after all the device's queries have succeeded, so a failure never leaves half a
  // line; lines of earlier devices stay in the list.
  list += device + '\t' + product + '\t' + kit::shortest_text(rate) + '\t' + channels + '\n';
  return true;
}

}  // namespace

bool compose_device_list(const DeviceApi& api, std::string& list, StepChain& chain) {
  std::string names;
  if (!fetch_text(api.get_sys_dev_names, "DAQmxGetSysDevNames", names, chain)) return false;
  // Cleared only once the names are known: if that first query fails, the caller's string is
  // unchanged.
  list.clear();
  for (const std::string& device : split_list(names)) {
    if (!add_device(api, device, list, chain)) return false;
  }
  return true;
}

}  // namespace wavegrab
