#include <windows.h>

#include "shared/platform/thread_slot.h"

namespace kit {

static_assert(TLS_OUT_OF_INDEXES == 0xFFFFFFFF, "the slot's closed value");

bool ThreadSlot::open(void (* /*ended*/)(void*)) {
  index_ = TlsAlloc();
  return index_ != TLS_OUT_OF_INDEXES;
}

void* ThreadSlot::value() const {
  if (index_ == TLS_OUT_OF_INDEXES) return nullptr;
  // TlsGetValue clears the thread's last error, which is the caller's.
  const DWORD saved_error = GetLastError();
  void* const value = TlsGetValue(index_);
  SetLastError(saved_error);
  return value;
}

bool ThreadSlot::set(void* value) {
  return index_ != TLS_OUT_OF_INDEXES && TlsSetValue(index_, value) != FALSE;
}

void ThreadSlot::close() {
  if (index_ != TLS_OUT_OF_INDEXES) TlsFree(index_);
  index_ = TLS_OUT_OF_INDEXES;
}

}  // namespace kit
