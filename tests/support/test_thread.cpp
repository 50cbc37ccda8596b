/*
 * Runs a function on a platform thread whose state sits behind a pointer, so that a Thread can be
 * moved while its function runs.
 */
#include "tests/support/test_thread.h"

#include <cstdlib>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace test_support {

#ifdef _WIN32

// The new thread gets this object's address, so it must stay in place and alive until the join.
struct Thread::Running {
  std::function<void()> body;
  HANDLE handle = nullptr;

  static DWORD WINAPI start(LPVOID self) {
    static_cast<Running*>(self)->body();
    return 0;
  }
};

Thread::Thread(std::function<void()> body) : running_(new Running{std::move(body)}) {
  running_->handle = CreateThread(nullptr, 0, Running::start, running_.get(), 0, nullptr);
  if (running_->handle == nullptr) std::abort();  // as std::thread would throw: no test without it
}

void Thread::join() {
  if (!running_ || running_->handle == nullptr) return;
  WaitForSingleObject(running_->handle, INFINITE);
  CloseHandle(running_->handle);
  // Makes a second join, such as the destructor's after an explicit one, return at once.
  running_->handle = nullptr;
}

#else

struct Thread::Running {
  std::thread thread;
};

Thread::Thread(std::function<void()> body) : running_(new Running{std::thread(std::move(body))}) {}

void Thread::join() {
  if (running_ && running_->thread.joinable()) running_->thread.join();
}

#endif

Thread::Thread(Thread&& other) noexcept = default;

Thread& Thread::operator=(Thread&& other) noexcept {
  // The old thread must end before its Running is destroyed: std::thread would terminate the
  // process, and on Windows the body would be freed while in use.
  join();
  running_ = std::move(other.running_);
  return *this;
}

Thread::~Thread() { join(); }

}  // namespace test_support
