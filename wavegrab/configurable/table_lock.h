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
#else
// Around fork(): taken before it, released after it in the parent; in the
// child, where only the forking thread goes on, released and its waits
// forgotten (the threads that waited are not there).
void take_table_lock_for_fork();
void release_table_lock_in_parent();
void renew_table_lock_in_child();
#endif

}  // namespace wavegrab
