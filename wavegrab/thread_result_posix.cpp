#include "wavegrab/procedure/thread_result.h"

namespace wavegrab {

namespace {

// Constant-initialised and trivially destructible: the C library frees each
// thread's copy at thread exit and at unload, with no code of ours to run.
thread_local ErrorRecord t_result;

}  // namespace

bool attach_thread_results() { return true; }

void detach_thread_results() {}

void keep_thread_result(const ErrorRecord& record) { t_result = record; }

const ErrorRecord& thread_result() { return t_result; }

}  // namespace wavegrab
