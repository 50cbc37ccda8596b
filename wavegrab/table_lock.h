// The lock of the handle table, held for its lookups and changes only (never
// across a driver call). Usable before any other code of the library runs.
#pragma once

namespace wavegrab {

class TableLock {
 public:
  TableLock();
  ~TableLock();
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;
};

#ifdef _WIN32
// When the library is unloaded (not at process exit, when another thread
// may have died holding it).
void destroy_table_lock();
#endif

}  // namespace wavegrab
