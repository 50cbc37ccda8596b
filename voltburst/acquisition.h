// The acquisition against the driver and its report: the samples read, or
// the driver's error text once the task has been stopped and cleared.
#pragma once

#include "console/console_writer.h"
#include "drivers/nicaiu.h"
#include "shared/sample_array.h"

namespace voltburst {

void acquire_and_report(console::ConsoleWriter& out, float64 rate, kit::SampleArray& buffer);

}  // namespace voltburst
