/* Wavegrab: finite voltage acquisitions on the NI-DAQmx channel Dev1/ai0
 * (input range -5 V to +5 V) for other programs.
 *
 * Wavegrab.dll on 32-bit Windows (link Wavegrab.lib with Visual C++,
 * libWavegrab.dll.a with MinGW), libwavegrab.so on Linux. Plain C, usable
 * from C and C++; needs nothing but <stdint.h>. The library loads the
 * acquisition driver (nicaiu) at its first call by full path: from the
 * system directory (natively, the system's library search), else from the
 * library's own folder; never from the current directory or PATH. */
#ifndef WAVEGRAB_H
#define WAVEGRAB_H

#include <stdint.h>

/* The exports' conventions exist on 32-bit Windows only; elsewhere there is
 * one convention. */
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define WAVEGRAB_STDCALL __stdcall
#define WAVEGRAB_CDECL __cdecl
#else
#define WAVEGRAB_STDCALL
#define WAVEGRAB_CDECL
#endif

/* The library's own build exports these; on Windows its .def file does. */
#if defined(KIT_BUILDING_WAVEGRAB) && defined(__GNUC__) && !defined(_WIN32)
#define WAVEGRAB_API __attribute__((visibility("default")))
#else
#define WAVEGRAB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Runs one finite acquisition on Dev1/ai0 and copies at most `len` voltages,
 * element 0 onward, into `dataToRead`; later elements keep their contents.
 * Export "VoltBurst", ordinal 1; stdcall: it removes its 20 bytes of
 * arguments. Failures go to the library's error report (standard error, or
 * a message box on Windows without one); nothing is returned.
 *   rate               samples per second (by value, 8-byte double)
 *   samplesPerChannel  samples to acquire (by value, signed 32-bit)
 *   dataToRead         the caller's array of `len` doubles, in volts; may be NULL
 *   len                elements the array has room for (by value, signed 32-bit) */
WAVEGRAB_API void WAVEGRAB_STDCALL VoltBurst(double rate, int32_t samplesPerChannel,
                                             double* dataToRead, int32_t len);

/* 0 when the library can run an acquisition; otherwise -900001 (driver not
 * found) or -900002 (driver lacks a function). Export "LVDLLStatus",
 * ordinal 2; cdecl: the caller removes the 12 bytes of arguments.
 *   statusText     buffer receiving a short text about the status, NUL-terminated
 *   statusTextLen  the buffer's size in bytes (by value, signed 32-bit)
 *   runtimeModule  receives the driver module's handle; may be NULL */
WAVEGRAB_API int32_t WAVEGRAB_CDECL LVDLLStatus(char* statusText, int32_t statusTextLen,
                                                void** runtimeModule);

/* The status of the calling thread's last VoltBurst call: 0 when it
 * succeeded or the thread made none, above 0 a warning, below 0 an error.
 * Export "VoltBurstResult", ordinal 3; cdecl: the caller removes the 8 bytes
 * of arguments.
 *   source     buffer receiving the failing operation and the driver's text,
 *              truncated and NUL-terminated
 *   sourceLen  the buffer's size in bytes (by value, signed 32-bit) */
WAVEGRAB_API int32_t WAVEGRAB_CDECL VoltBurstResult(char* source, int32_t sourceLen);

#ifdef __cplusplus
}
#endif

#endif /* WAVEGRAB_H */
