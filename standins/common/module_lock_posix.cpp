#include <pthread.h>
#include <time.h>

#include <cmath>

#include "shared/platform/monotonic_clock.h"
#include "standins/common/module_lock.h"

namespace standin {

namespace {
// Statically initialised and never destroyed: exit handlers and threads that
// outlive main may still take them.
pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_changed = PTHREAD_COND_INITIALIZER;
ModuleLock g_lock;
}  // namespace

void ModuleLock::lock() { pthread_mutex_lock(&g_mutex); }
void ModuleLock::unlock() { pthread_mutex_unlock(&g_mutex); }
ModuleLock& module_lock() { return g_lock; }

void wait_for(HoldAndWait& /*hold*/, double seconds) {
  const double deadline = kit::monotonic_seconds() + seconds;
  const double whole = std::floor(deadline);
  timespec until{};
  until.tv_sec = static_cast<time_t>(whole);
  until.tv_nsec = static_cast<long>((deadline - whole) * 1e9);
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  pthread_cond_clockwait(&g_changed, &g_mutex, CLOCK_MONOTONIC, &until);
}

void notify_all() { pthread_cond_broadcast(&g_changed); }

void open_module_lock() {}
void close_module_lock() {}

void renew_module_lock_in_child() {
  const pthread_cond_t fresh = PTHREAD_COND_INITIALIZER;
  g_changed = fresh;
  pthread_mutex_unlock(&g_mutex);
}

}  // namespace standin
