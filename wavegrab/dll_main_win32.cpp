// The loader's notifications to the library. Loading only takes the slot
// and heap for the threads' results (refused without them); the driver is
// bound at the first export call, outside the loader lock.
#include <windows.h>

#include "driver_binding.h"
#include "thread_result.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return wavegrab::attach_thread_results() ? TRUE : FALSE;
  if (reason == DLL_THREAD_DETACH) wavegrab::release_thread_result();
  // A null `reserved` means FreeLibrary; at process exit the system releases
  // every module itself, and the driver may already be gone.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    wavegrab::release_acquisition_driver();
  }
  if (reason == DLL_PROCESS_DETACH) wavegrab::detach_thread_results();
  return TRUE;
}
