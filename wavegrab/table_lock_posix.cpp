#include <mutex>

#include "wavegrab/table_lock.h"

namespace wavegrab {

namespace {

// Constant-initialised and trivially destructible: usable until the process
// ends, also by threads that outlive the library's exit handlers.
std::mutex g_table_mutex;

}  // namespace

TableLock::TableLock() { g_table_mutex.lock(); }

TableLock::~TableLock() { g_table_mutex.unlock(); }

}  // namespace wavegrab
