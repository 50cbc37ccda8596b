/*
 * Keeps one lock object for the library's table, held for as long as a TableLock lives, with a
 * wait and a wake beside it and, by platform, calls to close it or carry it through a fork.
 */
#include "wavegrab/configurable/table_lock.h"

#include "shared/platform/first_call_lock.h"

namespace wavegrab {

namespace {

kit::FirstCallLock g_table_lock;

}  // namespace

TableLock::TableLock() { g_table_lock.lock(); }

TableLock::~TableLock() { g_table_lock.unlock(); }

void TableLock::wait() { g_table_lock.wait(-1.0); }

void wake_table_waiters() { g_table_lock.wake_all(); }

#ifdef _WIN32
void destroy_table_lock() { g_table_lock.close(); }
#else
void take_table_lock_for_fork() { g_table_lock.take_for_fork(); }

void release_table_lock_in_parent() { g_table_lock.release_in_parent(); }

void renew_table_lock_in_child() { g_table_lock.renew_in_child(); }
#endif

}  // namespace wavegrab
