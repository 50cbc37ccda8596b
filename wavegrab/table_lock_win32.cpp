// A critical section (XP has no slim locks), made at the first use: loading
// the library runs no code for it.
#include <windows.h>

#include "wavegrab/one_time.h"
#include "wavegrab/table_lock.h"

namespace wavegrab {

namespace {

OneTime g_made_once;
CRITICAL_SECTION g_section;
bool g_made = false;

void make_section() {
  InitializeCriticalSection(&g_section);
  g_made = true;
}

}  // namespace

TableLock::TableLock() {
  g_made_once.run(make_section);
  EnterCriticalSection(&g_section);
}

TableLock::~TableLock() { LeaveCriticalSection(&g_section); }

void destroy_table_lock() {
  if (g_made) DeleteCriticalSection(&g_section);
  g_made = false;
}

}  // namespace wavegrab
