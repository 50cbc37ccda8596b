// The simulated driver's error results, in the style of the vendor's codes:
// one distinct negative value per check, so a trace tells which check failed.
#pragma once

#include "drivers/d2kdask.h"

namespace d2ksim {

inline constexpr I16 kNoError = 0;
inline constexpr I16 kErrorUnknownCardType = -1;
inline constexpr I16 kErrorInvalidCardNumber = -2;
inline constexpr I16 kErrorTooManyCardRegistered = -3;
inline constexpr I16 kErrorCardNotRegistered = -4;
inline constexpr I16 kErrorInvalidIoChannel = -6;
inline constexpr I16 kErrorInvalidAdRange = -7;
inline constexpr I16 kErrorChannelNotConfigured = -15;
inline constexpr I16 kErrorNullVoltagePointer = -16;
inline constexpr I16 kErrorCardAlreadyRegistered = -17;
// A D2KSIM_ variable cannot be read as described; the trace names it.
inline constexpr I16 kErrorSettingsInvalid = -98;
// The simulation's own bookkeeping failed (out of memory), or it is closed.
inline constexpr I16 kErrorSimulatorFault = -99;

}  // namespace d2ksim
