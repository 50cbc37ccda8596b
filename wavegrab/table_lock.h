// The lock of the handle table, held for its lookups and changes only (never
// across a driver call). Usable before any other code of the library runs.
#pragma once

#include "shared/pinned.h"

namespace wavegrab {

class TableLock : kit::Pinned {
 public:
  TableLock();
  ~TableLock();
};

#ifdef _WIN32
// When the library is unloaded (not at process exit, when another thread
// may have died holding it).
void destroy_table_lock();
#endif

}  // namespace wavegrab
