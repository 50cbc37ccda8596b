/*
 * Runs one pthread at a time per object, with started_ telling whether a join is still owed.
 */
#include "shared/platform/worker_thread.h"

namespace kit {

namespace {

void* run_thread(void* self) {
  auto* const thread = static_cast<WorkerThread*>(self);
  thread->run_now();
  return nullptr;
}

}  // namespace

bool WorkerThread::start(void (*run)(void*), void* context) {
  // An earlier thread may still read run_ and context_.
  join();
  run_ = run;
  context_ = context;
  started_ = pthread_create(&thread_, nullptr, run_thread, this) == 0;
  return started_;
}

void WorkerThread::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  started_ = false;
}

}  // namespace kit
