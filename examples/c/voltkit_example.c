/* Calls the exports of Wavegrab and Pointread once and prints what they hand
 * back: the acquisition library's status, ten voltages of Dev1/ai0 at 1000
 * samples per second and how that acquisition ended, and one reading of
 * channel 3 of card 0.
 *
 * Wavegrab is linked; Pointread is loaded only when the reading is taken, by
 * full path from the folder Wavegrab came from, so that the program starts
 * and acquires on a PC without the card's driver (a program that links
 * Pointread does not start without it). C89, as Visual C++ compiles C.
 *
 * Built from this folder of the package:
 *   MinGW:      gcc voltkit_example.c -I../../include -L../../lib -lWavegrab
 *   Visual C++: cl voltkit_example.c /I..\..\include ..\..\lib\Wavegrab.lib
 *   Linux:      cmake -S . -B build -DCMAKE_PREFIX_PATH=<package>
 *               cmake --build build
 * Run it where the programs find Wavegrab, Pointread and the drivers (on
 * Windows: the DLLs of bin\ beside it, or bin\ on the PATH). */
#if !defined(_WIN32)
#define _GNU_SOURCE /* dlinfo */
#endif

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <wchar.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#endif

#include "pointread.h"
#include "wavegrab.h"

enum { kSamples = 10 };

typedef int32_t(POINTREAD_CDECL* OnePointFunction)(uint16_t, uint16_t, double*);

#if defined(_WIN32)

typedef HMODULE Library;

/* Pointread.dll from Wavegrab.dll's folder, NULL (and why) when it does not
 * load. Its own imports (the card driver) are searched from that folder
 * first. */
static Library load_pointread(void) {
  wchar_t path[MAX_PATH + 16];
  wchar_t* name = NULL;
  Library library = NULL;
  const DWORD length = GetModuleFileNameW(GetModuleHandleW(L"Wavegrab.dll"), path, MAX_PATH);
  if (length > 0 && length < MAX_PATH) name = wcsrchr(path, L'\\');
  if (name != NULL) {
    wcscpy(name + 1, L"Pointread.dll");
    library = LoadLibraryExW(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (library == NULL) {
    printf("AI_OnePoint: Pointread.dll not loaded (system error %lu)\n",
           (unsigned long)GetLastError());
  }
  return library;
}

static OnePointFunction one_point_of(Library library) {
  /* Through the function type that converts to any other. */
  return (OnePointFunction)(void (*)(void))GetProcAddress(library, "AI_OnePoint");
}

static void unload(Library library) { FreeLibrary(library); }

#else

typedef void* Library;

/* libpointread.so.1 from libwavegrab.so.1's folder (which the program's run
 * path or the system found), NULL (and why) when it does not load. */
static Library load_pointread(void) {
  char path[PATH_MAX + 32];
  const char* reason;
  Library library = NULL;
  void* wavegrab = dlopen("libwavegrab.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (wavegrab != NULL && dlinfo(wavegrab, RTLD_DI_ORIGIN, path) == 0 &&
      strlen(path) + sizeof "/libpointread.so.1" <= sizeof path) {
    strcat(path, "/libpointread.so.1");
    library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  }
  if (library == NULL) {
    /* Read before the next dl call, which clears it. */
    reason = dlerror();
    printf("AI_OnePoint: libpointread.so.1 not loaded (%s)\n",
           reason != NULL ? reason : "libwavegrab.so.1's folder unknown");
  }
  if (wavegrab != NULL) dlclose(wavegrab);
  return library;
}

static OnePointFunction one_point_of(Library library) {
  OnePointFunction function;
  /* POSIX's form: dlsym's object pointer copied into a function pointer. */
  void* symbol = dlsym(library, "AI_OnePoint");
  memcpy(&function, &symbol, sizeof function);
  return function;
}

static void unload(Library library) { dlclose(library); }

#endif

/* One reading of card 0, channel 3; 1 when it was taken. */
static int32_t read_point(void) {
  double voltage = 0.0;
  int32_t taken = 0;
  OnePointFunction one_point;
  const Library pointread = load_pointread();
  if (pointread == NULL) return 0;
  one_point = one_point_of(pointread);
  if (one_point == NULL) {
    printf("AI_OnePoint: not in Pointread\n");
  } else {
    taken = one_point(0, 3, &voltage);
    printf("AI_OnePoint(card 0, channel 3): %ld, %.6f V\n", (long)taken, voltage);
  }
  unload(pointread);
  return taken;
}

int main(void) {
  char statusText[256] = "";
  void* driverModule = NULL;
  double voltages[kSamples] = {0};
  char source[256] = "";
  int32_t status, result, taken;
  int k;

  status = LVDLLStatus(statusText, (int32_t)sizeof statusText, &driverModule);
  printf("LVDLLStatus: %ld (%s)\n", (long)status, statusText);

  VoltBurst(1000.0, kSamples, voltages, kSamples);
  printf("VoltBurst: %d samples of Dev1/ai0 at 1000 S/s\n", kSamples);
  for (k = 0; k < kSamples; ++k) printf("  %d %.6f V\n", k, voltages[k]);
  result = VoltBurstResult(source, (int32_t)sizeof source);
  printf("VoltBurstResult: %ld%s%s\n", (long)result, result != 0 ? " " : "", source);

  taken = read_point();
  return status == 0 && result == 0 && taken == 1 ? 0 : 1;
}
