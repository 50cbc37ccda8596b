// The device list's lines as the tool shows them: Wavegrab's fields
// (name, product type, largest rate, channels; tab-separated) in aligned
// columns.
#pragma once

#include <string>

namespace cli {

// Wavegrab's list ("Dev1\tSimulated DAQ\t250000\tDev1/ai0, Dev1/ai1\n"...)
// as lines "Dev1  Simulated DAQ  2 analog inputs (Dev1/ai0 to Dev1/ai1), up
// to 250000 S/s", each ended by "\n".
std::string device_lines(const std::string& list);

}  // namespace cli
