// The loader's notifications to the library. Loading does nothing that can
// fail; the driver is bound at the first export call, outside the loader lock.
#include <windows.h>

#include "driver_binding.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // A null `reserved` means FreeLibrary; at process exit the system releases
  // every module itself, and the driver may already be gone.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    wavegrab::release_acquisition_driver();
  }
  return TRUE;
}
