/* Calls every export of Wavegrab and Pointread once and prints what they
 * hand back: the acquisition library's status, ten voltages of Dev1/ai0 at
 * 1000 samples per second and how that acquisition ended, and one reading of
 * channel 3 of card 0.
 *
 * Built from this folder of the package:
 *   MinGW:      gcc voltkit_example.c -I../../include -L../../lib -lWavegrab -lPointread
 *   Visual C++: cl voltkit_example.c /I..\..\include
 *                  ..\..\lib\Wavegrab.lib ..\..\lib\Pointread.lib
 *   Linux:      cmake -S . -B build -DCMAKE_PREFIX_PATH=<package>
 *               cmake --build build
 * Run it where the programs find Wavegrab, Pointread and the drivers (on
 * Windows: the DLLs of bin\ beside it, or bin\ on the PATH). */
#include <stdint.h>
#include <stdio.h>

#include "pointread.h"
#include "wavegrab.h"

enum { kSamples = 10 };

int main(void) {
  char statusText[256] = "";
  void* driverModule = NULL;
  const int32_t status = LVDLLStatus(statusText, (int32_t)sizeof statusText, &driverModule);
  printf("LVDLLStatus: %ld (%s)\n", (long)status, statusText);

  double voltages[kSamples] = {0};
  VoltBurst(1000.0, kSamples, voltages, kSamples);
  printf("VoltBurst: %d samples of Dev1/ai0 at 1000 S/s\n", kSamples);
  for (int k = 0; k < kSamples; ++k) printf("  %d %.6f V\n", k, voltages[k]);
  char source[256] = "";
  const int32_t result = VoltBurstResult(source, (int32_t)sizeof source);
  printf("VoltBurstResult: %ld%s%s\n", (long)result, result != 0 ? " " : "", source);

  double voltage = 0.0;
  const int32_t taken = AI_OnePoint(0, 3, &voltage);
  printf("AI_OnePoint(card 0, channel 3): %ld, %.6f V\n", (long)taken, voltage);
  return status == 0 && result == 0 && taken == 1 ? 0 : 1;
}
