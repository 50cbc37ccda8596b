// A thread for the tests on both platforms: std::thread natively, the
// system's thread on Windows, whose thread model (win32, as the shipped
// binaries are built) gives the C++ library no std::thread. Joined at the
// latest when it is destroyed.
#pragma once

#include <functional>
#include <memory>

namespace test_support {

class Thread {
 public:
  explicit Thread(std::function<void()> body);
  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&& other) noexcept;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

  void join();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace test_support
