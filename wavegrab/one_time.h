// Running a function once per process, whichever thread asks first. Every
// caller returns only after it has finished. Constant-initialised, so a
// namespace-scope instance costs the library's load nothing.
#pragma once

#ifndef _WIN32
#include <mutex>
#endif

namespace wavegrab {

class OneTime {
 public:
  void run(void (*function)());

 private:
#ifdef _WIN32
  // The mingw win32 thread model offers no real std::call_once, and the
  // platform's own one-time init (InitOnce*) is newer than XP: the state is
  // kept with interlocked operations instead. 0 not begun, 1 running, 2 done.
  volatile long state_ = 0;
#else
  std::once_flag flag_;
#endif
};

}  // namespace wavegrab
