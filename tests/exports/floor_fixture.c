/* A DLL that imports a function its build's floor has and one it lacks
   (x86: XP SP3 lacks GetTickCount64; x64: 7 SP1 lacks
   GetSystemTimePreciseAsFileTime), without a C run-time, so the floor check
   has a binary it must refuse. */
#include <windows.h>

BOOL WINAPI floor_fixture_entry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
#ifdef _WIN64
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return now.dwLowDateTime >= GetTickCount();
#else
  return GetTickCount64() >= GetTickCount();
#endif
}
