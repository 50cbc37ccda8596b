// The loader's notifications to the library. Loading only takes the slot
// and heap for the threads' results (refused without them); the driver is
// bound at the first export call, outside the loader lock, and is never
// released here (no loader call may run inside these notifications). An
// unload frees the acquisitions' handles without a driver call; at process
// exit (`reserved` set) the system frees everything, and another thread may
// have died holding the handles' lock.
#include <windows.h>

#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/table_lock.h"
#include "wavegrab/procedure/thread_result.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return wavegrab::attach_thread_results() ? TRUE : FALSE;
  if (reason == DLL_THREAD_DETACH) wavegrab::release_thread_result();
  if (reason == DLL_PROCESS_DETACH) {
    wavegrab::detach_thread_results();
    if (reserved == nullptr) {
      wavegrab::forget_every_acquisition();
      wavegrab::destroy_table_lock();
    }
  }
  return TRUE;
}
