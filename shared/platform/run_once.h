// Running a function once per process, whichever thread asks first. Every
// caller returns only after it has finished. Constant-initialised, so a
// namespace-scope instance is usable from the first call, also from another
// object's initialiser, and costs a library's load nothing.
#pragma once

#ifndef _WIN32
#include <mutex>
#endif

namespace kit {

class RunOnce {
 public:
  constexpr RunOnce() = default;
  RunOnce(const RunOnce&) = delete;
  RunOnce& operator=(const RunOnce&) = delete;

  void run(void (*function)());
  // The same for a function of one argument.
  void run(void (*function)(void* context), void* context);

 private:
#ifdef _WIN32
  // The mingw win32 thread model offers no real std::call_once, and the
  // platform's own one-time init (InitOnce*) is newer than XP: the state is
  // kept with interlocked operations instead. 0 not begun, 1 running, 2 done.
  long state_ = 0;
#else
  // glibc's, which also starts afresh in a child forked during the run.
  std::once_flag flag_;
#endif
};

}  // namespace kit
