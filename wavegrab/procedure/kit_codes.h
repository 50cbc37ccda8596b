// Statuses of Wavegrab's own, for failures that no driver call reports. They
// share the error record and LVDLLStatus with the driver's statuses, so they
// are negative (errors) and lie outside the ranges the driver uses.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab.h"

namespace wavegrab {

// The acquisition driver library cannot be loaded.
inline constexpr int32 kDriverNotFound = WAVEGRAB_E_DRIVER_NOT_FOUND;
// The driver library lacks a function the acquisition calls.
inline constexpr int32 kDriverIncomplete = WAVEGRAB_E_DRIVER_INCOMPLETE;
// The thread's acquisition result could not be kept (no memory for it).
inline constexpr int32 kResultNotKept = WAVEGRAB_E_RESULT_NOT_KEPT;

// The configurable acquisitions' own statuses, as wavegrab.h publishes them.
inline constexpr int32 kOutOfMemory = WAVEGRAB_E_OUT_OF_MEMORY;  // also the output array
inline constexpr int32 kCancelled = WAVEGRAB_E_CANCELLED;
inline constexpr int32 kInvalidArgument = WAVEGRAB_E_INVALID_ARGUMENT;
inline constexpr int32 kCapacity = WAVEGRAB_E_CAPACITY;
inline constexpr int32 kInvalidHandle = WAVEGRAB_E_INVALID_HANDLE;
inline constexpr int32 kFunctionMissing = WAVEGRAB_E_FUNCTION_MISSING;
inline constexpr int32 kBadChannels = WAVEGRAB_E_BAD_CHANNELS;
inline constexpr int32 kBusy = WAVEGRAB_E_BUSY;
inline constexpr int32 kNoSamples = WAVEGRAB_E_NO_SAMPLES;
inline constexpr int32 kTooManyHandles = WAVEGRAB_E_TOO_MANY_HANDLES;
inline constexpr int32 kUnknownSetting = WAVEGRAB_E_UNKNOWN_SETTING;
inline constexpr int32 kSettingType = WAVEGRAB_E_SETTING_TYPE;
inline constexpr int32 kSettingRange = WAVEGRAB_E_SETTING_RANGE;
inline constexpr int32 kSettingLocked = WAVEGRAB_E_SETTING_LOCKED;
inline constexpr int32 kSamplesLost = WAVEGRAB_W_SAMPLES_LOST;  // a warning

}  // namespace wavegrab
