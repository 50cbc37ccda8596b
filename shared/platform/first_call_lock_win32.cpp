// Every waiter waits on an event of its own, listed while it holds the lock,
// so a wake between its release of the lock and its wait still reaches it.
#include <windows.h>

#include <cmath>

#include "shared/platform/first_call_lock.h"

namespace kit {

struct FirstCallLock::Waiter {
  HANDLE woken;
  Waiter* next;
};

namespace {

static_assert(sizeof(CRITICAL_SECTION) <= 6 * sizeof(void*), "the lock's room for its section");

CRITICAL_SECTION* section_in(unsigned char* bytes) {
  return reinterpret_cast<CRITICAL_SECTION*>(bytes);
}

DWORD milliseconds(double seconds) {
  if (seconds < 0.0) return INFINITE;
  const double ms = std::ceil(seconds * 1000.0);
  constexpr double kLongest = 0xfffffffe;  // INFINITE is 0xffffffff
  return ms >= kLongest ? static_cast<DWORD>(kLongest) : static_cast<DWORD>(ms);
}

}  // namespace

void FirstCallLock::make(void* lock) {
  auto* const self = static_cast<FirstCallLock*>(lock);
  InitializeCriticalSection(section_in(self->section_));
  self->made_ = true;
}

void FirstCallLock::lock() {
  made_once_.run(make, this);
  EnterCriticalSection(section_in(section_));
}

void FirstCallLock::unlock() { LeaveCriticalSection(section_in(section_)); }

void FirstCallLock::wait(double seconds) {
  Waiter me{CreateEventA(nullptr, TRUE, FALSE, nullptr), waiters_};
  if (me.woken == nullptr) {
    // No event to be had: an early return, which callers allow for.
    unlock();
    Sleep(1);
    lock();
    return;
  }
  waiters_ = &me;
  unlock();
  WaitForSingleObject(me.woken, milliseconds(seconds));
  lock();
  for (Waiter** w = &waiters_; *w != nullptr; w = &(*w)->next) {
    if (*w == &me) {
      *w = me.next;
      break;
    }
  }
  CloseHandle(me.woken);
}

void FirstCallLock::wake_all() {
  for (const Waiter* w = waiters_; w != nullptr; w = w->next) SetEvent(w->woken);
}

void FirstCallLock::close() {
  if (made_) DeleteCriticalSection(section_in(section_));
  made_ = false;
}

}  // namespace kit
