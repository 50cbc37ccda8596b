// The exports of the Wavegrab acquisition library.
#pragma once

#include <cstdint>

#include "callconv.h"

#ifdef KIT_BUILDING_WAVEGRAB
#define KIT_WAVEGRAB_API KIT_EXPORT
#else
#define KIT_WAVEGRAB_API
#endif

extern "C" {
// Runs one finite acquisition on Dev1/ai0 and copies at most `len` voltages
// into `dataToRead` (which may be null). Failures end in the library's error
// report; nothing is returned.
KIT_WAVEGRAB_API void KIT_STDCALL VoltBurst(double rate, std::int32_t samplesPerChannel,
                                            double* dataToRead, std::int32_t len);

// 0 when the library can run an acquisition; otherwise a status of the
// library's own, described in `statusText` (at most `statusTextLen` bytes).
// When `runtimeModule` is not null it receives the driver module's handle.
KIT_WAVEGRAB_API std::int32_t KIT_CDECL LVDLLStatus(char* statusText, std::int32_t statusTextLen,
                                                    void** runtimeModule);

// The calling thread's last VoltBurst call as its error record ended: 0 when
// it succeeded or the thread made none, above 0 a warning, below 0 an error.
// The record's source text goes into `source` (at most `sourceLen` bytes, as
// LVDLLStatus writes its text).
KIT_WAVEGRAB_API std::int32_t KIT_CDECL VoltBurstResult(char* source, std::int32_t sourceLen);
}
