/* Pointread: one on-demand voltage reading from an analog-input channel of
 * an ADLINK DAQ-2204 card. Every call registers the card, configures the
 * channel (-10 V to +10 V), reads once and releases the card; nothing is
 * kept between calls.
 *
 * Pointread.dll on 32-bit Windows (link Pointread.lib with Visual C++,
 * libPointread.dll.a with MinGW), libpointread.so on Linux. Plain C, usable
 * from C and C++; needs nothing but <stdint.h> and voltkit_version.h beside
 * it. The library links the card driver (D2K-DASK) when it is loaded. */
#ifndef POINTREAD_H
#define POINTREAD_H

#include <stdint.h>

#include "voltkit_version.h"

/* The export's convention exists on 32-bit Windows only. */
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define POINTREAD_CDECL __cdecl
#else
#define POINTREAD_CDECL
#endif

/* The library's own build exports it; on Windows its .def file does. */
#if defined(KIT_BUILDING_POINTREAD) && defined(__GNUC__) && !defined(_WIN32)
#define POINTREAD_API __attribute__((visibility("default")))
#else
#define POINTREAD_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the reading was taken and stored at `voltage`, 0 when any step
 * failed (the driver's error is not passed on). Export "AI_OnePoint",
 * ordinal 1; cdecl: the caller removes the 12 bytes of arguments.
 *   cardNumber  the card's number as D2K-DASK counts cards (by value, unsigned 16-bit)
 *   channel     the analog-input channel, 0 to 63 (by value, unsigned 16-bit)
 *   voltage     receives the reading in volts (pointer to an 8-byte double);
 *               only the driver writes it */
POINTREAD_API int32_t POINTREAD_CDECL AI_OnePoint(uint16_t cardNumber, uint16_t channel,
                                                  double* voltage);

#define POINTREAD_VERSION_MAJOR VOLTKIT_VERSION_MAJOR
#define POINTREAD_VERSION_MINOR VOLTKIT_VERSION_MINOR
#define POINTREAD_VERSION_PATCH VOLTKIT_VERSION_PATCH
#define POINTREAD_VERSION_STRING VOLTKIT_VERSION_STRING

/* The same reading as AI_OnePoint, also telling why it failed: the result
 * is 1 or 0 as AI_OnePoint's; after a failure *driverStatus holds the
 * D2K-DASK result of the step that failed and `step` its function's name
 * ("D2K_Register_Card", "D2K_AI_CH_Config", "D2K_AI_VReadChannel"); after
 * a success 0 and "". Nothing is kept between calls. Export
 * "AI_OnePointStatus", ordinal 2; cdecl.
 *   driverStatus     receives the step's result (pointer to signed 32-bit); may be NULL
 *   step, stepSize   receives the step's name, NUL-terminated; may be NULL / 0 */
POINTREAD_API int32_t POINTREAD_CDECL AI_OnePointStatus(uint16_t cardNumber, uint16_t channel,
                                                        double* voltage, int32_t* driverStatus,
                                                        char* step, int32_t stepSize);

/* The kit's version, POINTREAD_VERSION_STRING, into `text`; returns major * 10000 + minor *
 * 100 + patch. Export "PointreadVersion", ordinal 3; cdecl. */
POINTREAD_API int32_t POINTREAD_CDECL PointreadVersion(char* text, int32_t textSize);

#ifdef __cplusplus
}
#endif

#endif /* POINTREAD_H */
