// fork() while other threads are inside the library: the table's lock is
// taken before the fork, so the child never inherits it held by a thread it
// does not have, and released after it on both sides. In the child only the
// forking thread goes on, and it was in no call of the library.
#include <pthread.h>

#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/configurable/table_lock.h"

namespace {

void after_fork_in_child() {
  wavegrab::renew_table_lock_in_child();
  wavegrab::forget_calls_of_other_threads();
}

// A library's fork handlers go with it when it is unloaded.
__attribute__((constructor)) void guard_the_table_across_forks() {
  pthread_atfork(wavegrab::take_table_lock_for_fork, wavegrab::release_table_lock_in_parent,
                 after_fork_in_child);
}

}  // namespace
