/*
 * Runs one thread at a time per object, a non-null handle_ meaning that a join is still owed.
 */
#include <process.h>
#include <windows.h>

#include "shared/platform/worker_thread.h"

namespace kit {

namespace {

unsigned __stdcall run_thread(void* self) {
  static_cast<WorkerThread*>(self)->run_now();
  return 0;
}

}  // namespace

bool WorkerThread::start(void (*run)(void*), void* context) {
  join();
  run_ = run;
  context_ = context;
  handle_ = reinterpret_cast<void*>(_beginthreadex(nullptr, 0, run_thread, this, 0, nullptr));
  return handle_ != nullptr;
}

void WorkerThread::join() {
  if (handle_ == nullptr) return;
  WaitForSingleObject(handle_, INFINITE);
  // The handle from _beginthreadex stays open after the thread ends.
  CloseHandle(handle_);
  handle_ = nullptr;
}

}  // namespace kit
