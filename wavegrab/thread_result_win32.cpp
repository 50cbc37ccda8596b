// One thread slot per load holds a pointer to the thread's record in a heap
// of the library's own: a thread's end frees its record, and an unload
// destroys the heap with every record still in it, whichever threads are
// alive.
#include <windows.h>

#include <new>

#include "shared/platform/thread_slot.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/thread_result.h"

namespace wavegrab {

namespace {

kit::ThreadSlot g_slot;
HANDLE g_heap = nullptr;

// Constant-initialised, like the slot and the heap: loading runs no code.
const ErrorRecord kNoResult{};
// Stands in for a record that could not be allocated, so that a failed call
// is never taken for an earlier success. Never written.
ErrorRecord g_not_kept{true, kResultNotKept, "Wavegrab: no memory to keep this thread's result"};

// The thread's own allocated record, if it has one.
ErrorRecord* own_record() {
  auto* record = static_cast<ErrorRecord*>(g_slot.value());
  return record == &g_not_kept ? nullptr : record;
}

}  // namespace

// Threads end in DllMain's notifications, not through the slot.
bool attach_thread_results() {
  if (!g_slot.open(nullptr)) return false;
  g_heap = HeapCreate(0, 0, 0);
  if (g_heap != nullptr) return true;
  g_slot.close();
  return false;
}

void release_thread_result() {
  if (ErrorRecord* record = own_record()) HeapFree(g_heap, 0, record);
  g_slot.set(nullptr);
}

void detach_thread_results() {
  if (g_heap != nullptr) HeapDestroy(g_heap);
  g_heap = nullptr;
  g_slot.close();
}

void keep_thread_result(const ErrorRecord& record) {
  ErrorRecord* kept = own_record();
  if (kept == nullptr) {
    void* room = HeapAlloc(g_heap, 0, sizeof(ErrorRecord));
    if (room == nullptr) {
      g_slot.set(&g_not_kept);
      return;
    }
    kept = new (room) ErrorRecord;
    g_slot.set(kept);
  }
  *kept = record;
}

const ErrorRecord& thread_result() {
  const auto* record = static_cast<const ErrorRecord*>(g_slot.value());
  return record != nullptr ? *record : kNoResult;
}

}  // namespace wavegrab
