// Pointread: one voltage reading from an analog-input channel of an ADLINK
// DAQ-2204 card, on demand. Every call registers the card, configures the
// channel (±10 V), reads once and releases the card; nothing is kept between
// calls.
#pragma once

#include <cstdint>

#include "callconv.h"

// On Windows pointread.def exports the function, at ordinal 1.
#if defined(KIT_BUILDING_POINTREAD) && !defined(_WIN32)
#define KIT_POINTREAD_API KIT_EXPORT
#else
#define KIT_POINTREAD_API
#endif

// 1 when the reading was taken and stored at `voltage`, 0 when any step
// failed. Only the card driver writes `voltage`.
extern "C" KIT_POINTREAD_API std::int32_t KIT_CDECL AI_OnePoint(std::uint16_t cardNumber,
                                                                std::uint16_t channel,
                                                                double* voltage);
