// Each thread's record of its last VoltBurst call, kept for VoltBurstResult.
// Threads never see one another's records.
#pragma once

#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

// Keeps a copy of `record` as the calling thread's last result.
void keep_thread_result(const ErrorRecord& record);

// The calling thread's last result: an empty record when it made no call.
// Valid until the thread keeps another one or ends.
const ErrorRecord& thread_result();

#ifdef _WIN32
// The loader's notifications (thread_result_win32.cpp). Attaching fails only
// when the process has no thread-local slot or heap to spare.
bool attach_thread_results();
void release_thread_result();  // the calling thread ends
void detach_thread_results();  // the library is unloaded: every record goes
#endif

}  // namespace wavegrab
