// A critical section (XP has no slim locks nor condition variables), made at
// the first use: loading the library runs no code for it. Every waiter waits
// on an event of its own, listed while it holds the lock, so a wake between
// its release of the lock and its wait still reaches it.
#include <windows.h>

#include "wavegrab/one_time.h"
#include "wavegrab/table_lock.h"

namespace wavegrab {

namespace {

OneTime g_made_once;
CRITICAL_SECTION g_section;
bool g_made = false;

struct Waiter {
  HANDLE woken;
  Waiter* next;
};
Waiter* g_waiters = nullptr;  // under the lock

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

void TableLock::wait() {
  Waiter me{CreateEventA(nullptr, TRUE, FALSE, nullptr), g_waiters};
  if (me.woken == nullptr) {
    // No event to be had: an early return, which callers allow for.
    LeaveCriticalSection(&g_section);
    Sleep(1);
    EnterCriticalSection(&g_section);
    return;
  }
  g_waiters = &me;
  LeaveCriticalSection(&g_section);
  WaitForSingleObject(me.woken, INFINITE);
  EnterCriticalSection(&g_section);
  for (Waiter** w = &g_waiters; *w != nullptr; w = &(*w)->next) {
    if (*w == &me) {
      *w = me.next;
      break;
    }
  }
  CloseHandle(me.woken);
}

void wake_table_waiters() {
  for (const Waiter* w = g_waiters; w != nullptr; w = w->next) SetEvent(w->woken);
}

void destroy_table_lock() {
  if (g_made) DeleteCriticalSection(&g_section);
  g_made = false;
}

}  // namespace wavegrab
