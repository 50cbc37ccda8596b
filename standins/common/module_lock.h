// The stand-in's one lock and the condition its sleeping calls wait on, from
// the first call to the last exit handler (shared/platform/first_call_lock.h).
#pragma once

#include <mutex>

#include "shared/platform/first_call_lock.h"

namespace standin {

using ModuleLock = kit::FirstCallLock;
ModuleLock& module_lock();
using Hold = std::lock_guard<ModuleLock>;
using HoldAndWait = std::unique_lock<ModuleLock>;

// Releases the lock for at most `seconds` or until notify_all(), then takes it
// again. It may return early: callers check what they wait for.
inline void wait_for(HoldAndWait& hold, double seconds) { hold.mutex()->wait(seconds); }
// With the lock held: wakes every wait_for().
inline void notify_all() { module_lock().wake_all(); }

}  // namespace standin
