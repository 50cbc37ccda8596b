// A lock and the condition its holders wait on, usable from the first call to
// the last exit handler: constant-initialised, so a namespace-scope instance
// runs no constructor (no order of initialisation matters and a library's
// load costs nothing), and never destroyed by the run-time. Built from what
// Windows XP has (a critical section made at the first use, an event per
// waiter) and, elsewhere, from statically initialised POSIX objects.
#pragma once

#ifdef _WIN32
#include "shared/platform/run_once.h"
#else
#include <pthread.h>
#endif

#include "shared/pinned.h"

namespace kit {

class FirstCallLock : Pinned {
 public:
  constexpr FirstCallLock() = default;

  // As std::lock_guard and std::unique_lock want them.
  void lock();
  void unlock();

  // With the lock held: lets it go until wake_all() or for at most `seconds`
  // (negative: no limit), then takes it again. It may also return early:
  // callers check what they wait for.
  void wait(double seconds);
  // With the lock held: wakes every wait().
  void wake_all();

#ifdef _WIN32
  // When its module is unloaded (not at process exit, when another thread
  // may have died holding it); nothing may take it afterwards.
  void close();
#else
  // Around fork(): taken before it, released after it in the parent; in the
  // child, where only the forking thread goes on, released and its waits
  // forgotten (the condition still counts the parent's waiters, which would
  // hold up a wake in the child for ever).
  void take_for_fork();
  void release_in_parent();
  void renew_in_child();
#endif

 private:
#ifdef _WIN32
  struct Waiter;
  static void make(void* lock);

  RunOnce made_once_;
  bool made_ = false;
  // A CRITICAL_SECTION (six pointer-sized fields at most), kept as bytes so
  // that this header brings no <windows.h> to its users.
  alignas(void*) unsigned char section_[6 * sizeof(void*)] = {};
  Waiter* waiters_ = nullptr;  // under the lock
#else
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t changed_ = PTHREAD_COND_INITIALIZER;
#endif
};

}  // namespace kit
