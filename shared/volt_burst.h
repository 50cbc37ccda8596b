// What both forms of VoltBurst fix, the program and Wavegrab's export: the
// one channel they acquire and how long their read waits. Their voltage
// ranges differ (the program's ±10 V, the library's ±5 V) and stay theirs.
#pragma once

namespace kit::volt_burst {

constexpr char kPhysicalChannel[] = "Dev1/ai0";
constexpr double kReadTimeoutSeconds = 10.0;

}  // namespace kit::volt_burst
