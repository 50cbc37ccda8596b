// Calling conventions of the driver libraries and of the kit's own exports.
// On 32-bit Windows the vendors' drivers are stdcall; elsewhere there is one
// convention and the macros are empty.
#pragma once

#if defined(_WIN32) && defined(__i386__)
#define KIT_STDCALL __stdcall
#define KIT_CDECL __cdecl
#else
#define KIT_STDCALL
#define KIT_CDECL
#endif

#if defined(_WIN32)
#define KIT_EXPORT __declspec(dllexport)
#else
#define KIT_EXPORT __attribute__((visibility("default")))
#endif

// A driver's functions as drivers/nicaiu.h and drivers/d2kdask.h declare
// them: exported by the stand-in that defines them (its build defines
// KIT_BUILDING_DRIVER), plain declarations for every caller.
#ifdef KIT_BUILDING_DRIVER
#define KIT_DRIVER_API KIT_EXPORT
#else
#define KIT_DRIVER_API
#endif
