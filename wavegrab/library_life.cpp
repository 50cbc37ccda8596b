// Wavegrab's life in its host (shared/platform/module_hooks.h). Loading only
// takes what the threads' results need (refused without it); the driver is
// bound at the first export call, outside the loader's lock. An unload frees
// the acquisitions' handles without a driver call (the tasks of acquisitions
// still open are left to the driver) and every thread's result. Natively it
// also releases the driver; on Windows the driver stays (no loader call may
// run in DllMain) and the handles' lock goes, which is not done at process
// exit, where another thread may have died holding it.
#include "shared/platform/module_hooks.h"
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/table_lock.h"
#include "wavegrab/procedure/driver_binding.h"
#include "wavegrab/procedure/thread_result.h"

namespace kit {

bool module_loaded() { return wavegrab::attach_thread_results(); }

void module_unloaded() {
  wavegrab::forget_every_acquisition();
  wavegrab::detach_thread_results();
#ifdef _WIN32
  wavegrab::destroy_table_lock();
#else
  wavegrab::release_acquisition_driver();
#endif
}

#ifdef _WIN32
void module_thread_ended() { wavegrab::release_thread_result(); }
#else
// fork() while other threads are inside the library: the table's lock is
// taken before it, so the child never inherits it held by a thread it does
// not have, and released after it on both sides. In the child only the
// forking thread goes on, and it was in no call of the library.
void module_before_fork() { wavegrab::take_table_lock_for_fork(); }

void module_after_fork_in_parent() { wavegrab::release_table_lock_in_parent(); }

void module_after_fork_in_child() {
  wavegrab::renew_table_lock_in_child();
  wavegrab::forget_calls_of_other_threads();
}
#endif

}  // namespace kit
