// One thread-local storage slot of a module, holding a pointer per thread:
// a TLS index on Windows, a pthread key natively; opened at the module's
// load and closed at its unload, so that loads and unloads leak none.
// Constant-initialised: a namespace-scope slot runs no constructor. (The
// C++ run-time's thread_local would leave an index and its destructors to
// the run-time, which frees neither at a DLL's unload.)
#pragma once

#ifndef _WIN32
#include <pthread.h>
#endif

#include "shared/pinned.h"

namespace kit {

class ThreadSlot : Pinned {
 public:
  constexpr ThreadSlot() = default;

  // `ended` runs natively for a thread that ends with a value in the slot;
  // on Windows the module's hooks see threads end instead (module_hooks.h).
  bool open(void (*ended)(void*));
  // The calling thread's value, null when it has none or the slot is not
  // open. The thread's last error stays as it was: it is the caller's.
  void* value() const;
  bool set(void* value);
  void close();

 private:
#ifdef _WIN32
  unsigned long index_ = 0xFFFFFFFF;  // TLS_OUT_OF_INDEXES
#else
  pthread_key_t key_{};
  bool open_ = false;
#endif
};

}  // namespace kit
