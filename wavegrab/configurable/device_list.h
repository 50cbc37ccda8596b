// The devices the driver knows, as the text WavegrabListDevices hands back:
// one line per device, "name\tproduct type\tlargest single-channel rate\t
// analog-input physical channels\n", the rate in its shortest round-trip
// decimal form, the channels as the driver lists them (", " between).
#pragma once

#include <string>

#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

// False when a query fails; its status is then in the chain.
bool compose_device_list(const DeviceApi& api, std::string& list, StepChain& chain);

}  // namespace wavegrab
