// GoogleTest's own hook for platform pieces, used by the Windows build: the
// win32 thread model's C++ library has no std::mutex or condition variable,
// which GoogleTest's Notification uses; this one waits on an event.
#ifndef KIT_GTEST_WIN32_CUSTOM_PORT_H_
#define KIT_GTEST_WIN32_CUSTOM_PORT_H_

#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : notified_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(notified_); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(notified_); }
  void WaitForNotification() { WaitForSingleObject(notified_, INFINITE); }

 private:
  HANDLE notified_;
};

}  // namespace internal
}  // namespace testing

#endif  // KIT_GTEST_WIN32_CUSTOM_PORT_H_
