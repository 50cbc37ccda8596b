#include <pthread.h>

#include "wavegrab/table_lock.h"

namespace wavegrab {

namespace {

// Statically initialised and never destroyed: usable until the process
// ends, also by threads that outlive the library's exit handlers.
pthread_mutex_t g_table_mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_table_changed = PTHREAD_COND_INITIALIZER;

}  // namespace

TableLock::TableLock() { pthread_mutex_lock(&g_table_mutex); }

TableLock::~TableLock() { pthread_mutex_unlock(&g_table_mutex); }

void TableLock::wait() { pthread_cond_wait(&g_table_changed, &g_table_mutex); }

void wake_table_waiters() { pthread_cond_broadcast(&g_table_changed); }

void take_table_lock_for_fork() { pthread_mutex_lock(&g_table_mutex); }

void release_table_lock_in_parent() { pthread_mutex_unlock(&g_table_mutex); }

void renew_table_lock_in_child() {
  // The condition still counts the parent's waiters, which would hold up a
  // wake in the child for ever.
  const pthread_cond_t fresh = PTHREAD_COND_INITIALIZER;
  g_table_changed = fresh;
  pthread_mutex_unlock(&g_table_mutex);
}

}  // namespace wavegrab
