#include <windows.h>

#include <cmath>

#include "standins/common/module_lock.h"

namespace standin {

namespace {

CRITICAL_SECTION g_section;
ModuleLock g_lock;

// XP has no condition variables: every sleeper waits on an event of its own,
// listed while it holds the lock, so a notify between its release of the lock
// and its wait still wakes it.
struct Sleeper {
  HANDLE woken;
  Sleeper* next;
};
Sleeper* g_sleepers = nullptr;

DWORD milliseconds(double seconds) {
  const double ms = std::ceil(seconds * 1000.0);
  constexpr double kLongest = 0xfffffffe;  // INFINITE is 0xffffffff
  return ms <= 0.0 ? 0 : ms >= kLongest ? static_cast<DWORD>(kLongest) : static_cast<DWORD>(ms);
}

}  // namespace

void ModuleLock::lock() { EnterCriticalSection(&g_section); }
void ModuleLock::unlock() { LeaveCriticalSection(&g_section); }
ModuleLock& module_lock() { return g_lock; }

void wait_for(HoldAndWait& hold, double seconds) {
  Sleeper me{CreateEventA(nullptr, TRUE, FALSE, nullptr), g_sleepers};
  if (me.woken == nullptr) {
    // No event to be had: an early return, which callers allow for.
    hold.unlock();
    Sleep(1);
    hold.lock();
    return;
  }
  g_sleepers = &me;
  hold.unlock();
  WaitForSingleObject(me.woken, milliseconds(seconds));
  hold.lock();
  for (Sleeper** s = &g_sleepers; *s != nullptr; s = &(*s)->next) {
    if (*s == &me) {
      *s = me.next;
      break;
    }
  }
  CloseHandle(me.woken);
}

void notify_all() {
  for (Sleeper* s = g_sleepers; s != nullptr; s = s->next) SetEvent(s->woken);
}

void open_module_lock() { InitializeCriticalSection(&g_section); }
void close_module_lock() { DeleteCriticalSection(&g_section); }

}  // namespace standin
