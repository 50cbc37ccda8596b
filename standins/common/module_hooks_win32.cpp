// The DLL's entry point. Process exit (DLL_PROCESS_DETACH with `reserved`
// set) tears nothing down: the other threads have been ended wherever they
// were, possibly holding the lock. Nothing here calls the loader.
#include <windows.h>

#include "standins/common/life_cycle.h"
#include "standins/common/thread_text.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      return standin::module_loaded() ? TRUE : FALSE;
    case DLL_THREAD_DETACH:
      standin::end_thread_text();
      return TRUE;
    case DLL_PROCESS_DETACH:
      if (reserved == nullptr) standin::module_unloaded();
      return TRUE;
    default:
      return TRUE;
  }
}
