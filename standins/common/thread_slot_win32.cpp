/*
 * Holds one TLS index, with TLS_OUT_OF_INDEXES marking the slot as closed: reads then give null
 * and writes fail. Closing resets the index, because the system may hand the freed one to other
 * code in the process.
 */
#include <windows.h>

#include "standins/common/thread_slot.h"

namespace standin {

namespace {
DWORD g_index = TLS_OUT_OF_INDEXES;
}  // namespace

bool open_thread_slot(void (* /*ended*/)(void*)) {
  g_index = TlsAlloc();
  return g_index != TLS_OUT_OF_INDEXES;
}

void* thread_slot_value() {
  if (g_index == TLS_OUT_OF_INDEXES) return nullptr;
  // TlsGetValue clears the thread's last error, which is the caller's.
  const DWORD saved_error = GetLastError();
  void* const value = TlsGetValue(g_index);
  SetLastError(saved_error);
  return value;
}

bool set_thread_slot_value(void* value) {
  return g_index != TLS_OUT_OF_INDEXES && TlsSetValue(g_index, value) != FALSE;
}

void close_thread_slot() {
  if (g_index != TLS_OUT_OF_INDEXES) TlsFree(g_index);
  g_index = TLS_OUT_OF_INDEXES;
}

}  // namespace standin
