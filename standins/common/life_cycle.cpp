#include "standins/common/life_cycle.h"

#include "shared/platform/module_hooks.h"
#include "standins/common/module_lock.h"
#include "standins/common/thread_text.h"

namespace standin {

namespace {
bool g_loaded = false;
bool g_closed = false;
unsigned long g_in_flight = 0;
}  // namespace

bool closing() { return g_closed; }

CallInFlight::CallInFlight() {
  const Hold hold(module_lock());
  // Kept for the destructor: g_closed may change during the call, yet only a counted call may be
  // subtracted.
  open_ = !g_closed;
  if (open_) ++g_in_flight;
}

CallInFlight::~CallInFlight() {
  if (!open_) return;
  const Hold hold(module_lock());
  --g_in_flight;
  if (g_closed && g_in_flight == 0) notify_all();
}

}  // namespace standin

namespace kit {

bool module_loaded() {
  standin::g_loaded = standin::open_thread_texts();
  return standin::g_loaded;
}

#ifdef _WIN32
void module_thread_ended() { standin::end_thread_text(); }
#else
// The lock is taken before fork(), so that the child never inherits it held
// by a thread it does not have, and released after it. In the child only the
// forking thread goes on, and it was in no call: the calls other threads had
// in flight are not waited for there.
void module_before_fork() { standin::module_lock().take_for_fork(); }

void module_after_fork_in_parent() { standin::module_lock().release_in_parent(); }

void module_after_fork_in_child() {
  standin::g_in_flight = 0;
  standin::module_lock().renew_in_child();
}
#endif

void module_unloaded() {
  if (!standin::g_loaded) return;
  {
    standin::HoldAndWait hold(standin::module_lock());
    standin::g_closed = true;
    standin::notify_all();
    while (standin::g_in_flight > 0) standin::wait_for(hold, 1.0);
    standin::release_simulation();
    standin::free_thread_texts();
  }
  standin::close_thread_texts();
#ifdef _WIN32
  standin::module_lock().close();
#endif
  standin::g_loaded = false;
}

}  // namespace kit
