// The lock of the handle table, held for its lookups and changes only (never
// across a driver call), and the wait under it of a close for the call that
// holds its acquisition. Usable before any other code of the library runs.
#pragma once

#include "shared/pinned.h"

namespace wavegrab {

class TableLock : kit::Pinned {
 public:
  TableLock();
  ~TableLock();

  // Lets the lock go until wake_table_waiters() is called, then takes it
  // again. It may also return for no reason: callers check what they wait
  // for.
  void wait();
};

// With the lock held: wakes every wait().
void wake_table_waiters();

#ifdef _WIN32
// When the library is unloaded (not at process exit, when another thread
// may have died holding it).
void destroy_table_lock();
#endif

}  // namespace wavegrab
