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

// The library's life (library_life.cpp). Attaching fails only when the
// process has no thread-local slot or heap to spare; natively the C
// library keeps each thread's record and these have nothing to do.
bool attach_thread_results();
void detach_thread_results();  // the library is unloaded: every record goes
#ifdef _WIN32
void release_thread_result();  // the calling thread ends
#endif

}  // namespace wavegrab
