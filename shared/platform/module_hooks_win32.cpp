// The DLL's entry point (run by the C run-time's own, dll_runtime/). Process
// exit (DLL_PROCESS_DETACH with `reserved` set) tears nothing down.
#include <windows.h>

#include "shared/platform/module_hooks.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return kit::module_loaded() ? TRUE : FALSE;
    case DLL_THREAD_DETACH:
      kit::module_thread_ended();
      return TRUE;
    case DLL_PROCESS_DETACH:
      if (reserved == nullptr) kit::module_unloaded();
      return TRUE;
    default:
      return TRUE;
  }
}
