#include "standins/common/life_cycle.h"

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
  open_ = !g_closed;
  if (open_) ++g_in_flight;
}

CallInFlight::~CallInFlight() {
  if (!open_) return;
  const Hold hold(module_lock());
  --g_in_flight;
  if (g_closed && g_in_flight == 0) notify_all();
}

bool module_loaded() {
  g_loaded = open_thread_texts();
  return g_loaded;
}

#ifndef _WIN32
void before_fork() { module_lock().take_for_fork(); }

void after_fork_in_parent() { module_lock().release_in_parent(); }

void after_fork_in_child() {
  g_in_flight = 0;
  module_lock().renew_in_child();
}
#endif

void module_unloaded() {
  if (!g_loaded) return;
  {
    HoldAndWait hold(module_lock());
    g_closed = true;
    notify_all();
    while (g_in_flight > 0) wait_for(hold, 1.0);
    release_simulation();
    free_thread_texts();
  }
  close_thread_texts();
#ifdef _WIN32
  module_lock().close();
#endif
  g_loaded = false;
}

}  // namespace standin
