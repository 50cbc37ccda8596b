// Our declarations of the single-point card driver library (D2K-DASK): the
// types, constants and the four functions the kit calls.
#pragma once

#include <cstdint>

#include "drivers/callconv.h"

#ifdef KIT_BUILDING_D2KDASK
#define KIT_D2KDASK_API KIT_EXPORT
#else
#define KIT_D2KDASK_API
#endif

using U16 = std::uint16_t;
using I16 = std::int16_t;
using F64 = double;

inline constexpr U16 DAQ_2204 = 5;
inline constexpr U16 AD_B_10_V = 1;

extern "C" {
KIT_D2KDASK_API I16 KIT_STDCALL D2K_Register_Card(U16 cardType, U16 cardNumber);
KIT_D2KDASK_API I16 KIT_STDCALL D2K_AI_CH_Config(U16 cardId, U16 channel, U16 adRange);
KIT_D2KDASK_API I16 KIT_STDCALL D2K_AI_VReadChannel(U16 cardId, U16 channel, F64* voltage);
KIT_D2KDASK_API I16 KIT_STDCALL D2K_Release_Card(U16 cardId);
}
