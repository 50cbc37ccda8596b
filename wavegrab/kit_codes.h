// Statuses of Wavegrab's own, for failures that no driver call reports. They
// share the error record and LVDLLStatus with the driver's statuses, so they
// are negative (errors) and lie outside the ranges the driver uses.
#pragma once

#include "nicaiu.h"

namespace wavegrab {

// The acquisition driver library cannot be loaded.
inline constexpr int32 kDriverNotFound = -900001;
// The driver library lacks a function the acquisition calls.
inline constexpr int32 kDriverIncomplete = -900002;
// The output array for the requested sample count cannot be allocated.
inline constexpr int32 kOutputUnavailable = -900003;
// The thread's acquisition result could not be kept (no memory for it).
inline constexpr int32 kResultNotKept = -900004;

}  // namespace wavegrab
