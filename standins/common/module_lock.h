// The stand-in's one lock and the condition its sleeping calls wait on. Built
// from what Windows XP has (a critical section, an event per sleeper) and,
// natively, from statically initialised POSIX objects that are never
// destroyed, so they work from the first call to the last exit handler.
#pragma once

#include <mutex>

namespace standin {

// A handle to the module's lock, for std::lock_guard and std::unique_lock.
class ModuleLock {
 public:
  void lock();
  void unlock();
};

ModuleLock& module_lock();
using Hold = std::lock_guard<ModuleLock>;
using HoldAndWait = std::unique_lock<ModuleLock>;

// Releases the lock for at most `seconds` or until notify_all(), then takes it
// again. It may return early: callers check what they wait for.
void wait_for(HoldAndWait& hold, double seconds);
// With the lock held: wakes every wait_for().
void notify_all();

// The lock's own life on Windows (from DllMain); natively nothing to do.
void open_module_lock();
void close_module_lock();

#ifndef _WIN32
// In a child process forked while the forking thread held the lock: released,
// and the condition made afresh (it still counts the parent's sleepers, which
// would hold up a wake in the child for ever).
void renew_module_lock_in_child();
#endif

}  // namespace standin
