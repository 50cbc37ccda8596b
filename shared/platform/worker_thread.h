// A thread of the program's own that its starter joins: on Windows the C
// run-time's _beginthreadex (so that the thread may use the run-time, and
// XP has it), natively a pthread. What the threads share goes under a
// FirstCallLock (first_call_lock.h), whose waits are its events.
#pragma once

#ifndef _WIN32
#include <pthread.h>
#endif

#include "shared/pinned.h"

namespace kit {

class WorkerThread : Pinned {
 public:
  WorkerThread() = default;
  // Joins a thread still running.
  ~WorkerThread() { join(); }

  // Runs `run(context)` on a new thread; false when none could be started.
  bool start(void (*run)(void* context), void* context);
  // Waits until the thread has ended; nothing when none was started.
  void join();

  // The new thread's own start: what start() was given.
  void run_now() const { run_(context_); }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  pthread_t thread_{};
  bool started_ = false;
#endif
  void (*run_)(void*) = nullptr;
  void* context_ = nullptr;
};

}  // namespace kit
