// One thread-local slot per load holds a pointer to the thread's record in a
// heap of the library's own: a thread's end frees its record, and an unload
// destroys the heap with every record still in it, whichever threads are
// alive. (thread_local would leave a TLS index and its destructors to the
// C++ run-time, which frees neither at unload.)
#include <windows.h>

#include <new>

#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/thread_result.h"

namespace wavegrab {

namespace {

DWORD g_slot = TLS_OUT_OF_INDEXES;
HANDLE g_heap = nullptr;

// Constant-initialised, like the slot and the heap: loading runs no code.
const ErrorRecord kNoResult{};
// Stands in for a record that could not be allocated, so that a failed call
// is never taken for an earlier success. Never written.
ErrorRecord g_not_kept{true, kResultNotKept, "Wavegrab: no memory to keep this thread's result"};

// The thread's own allocated record, if it has one.
ErrorRecord* own_record() {
  auto* record = static_cast<ErrorRecord*>(TlsGetValue(g_slot));
  return record == &g_not_kept ? nullptr : record;
}

}  // namespace

bool attach_thread_results() {
  g_slot = TlsAlloc();
  if (g_slot == TLS_OUT_OF_INDEXES) return false;
  g_heap = HeapCreate(0, 0, 0);
  if (g_heap != nullptr) return true;
  TlsFree(g_slot);
  g_slot = TLS_OUT_OF_INDEXES;
  return false;
}

void release_thread_result() {
  if (g_slot == TLS_OUT_OF_INDEXES) return;
  if (ErrorRecord* record = own_record()) HeapFree(g_heap, 0, record);
  TlsSetValue(g_slot, nullptr);
}

void detach_thread_results() {
  if (g_heap != nullptr) HeapDestroy(g_heap);
  if (g_slot != TLS_OUT_OF_INDEXES) TlsFree(g_slot);
  g_heap = nullptr;
  g_slot = TLS_OUT_OF_INDEXES;
}

void keep_thread_result(const ErrorRecord& record) {
  ErrorRecord* kept = own_record();
  if (kept == nullptr) {
    void* room = HeapAlloc(g_heap, 0, sizeof(ErrorRecord));
    if (room == nullptr) {
      TlsSetValue(g_slot, &g_not_kept);
      return;
    }
    kept = new (room) ErrorRecord;
    TlsSetValue(g_slot, kept);
  }
  *kept = record;
}

const ErrorRecord& thread_result() {
  const auto* record = static_cast<const ErrorRecord*>(TlsGetValue(g_slot));
  return record != nullptr ? *record : kNoResult;
}

}  // namespace wavegrab
