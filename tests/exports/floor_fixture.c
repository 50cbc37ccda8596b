/* A DLL that imports a function Windows XP has and one it lacks, without a C
   run-time, so the floor check has a binary it must refuse. */
#include <windows.h>

BOOL WINAPI floor_fixture_entry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
  return GetTickCount64() >= GetTickCount();
}
