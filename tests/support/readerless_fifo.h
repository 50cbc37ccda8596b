// A FIFO in the temporary folder that nobody reads (POSIX): opening it for
// writing waits for a reader unless the open is told not to, so a stand-in's
// trace named by it shows whether a driver call can be held there.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "shared/pinned.h"

namespace test_support {

class ReaderlessFifo : kit::Pinned {
 public:
  ReaderlessFifo();
  ~ReaderlessFifo();

  const std::string& path() const { return path_; }

  // Runs `call` on a thread of its own; true when it returned within
  // `limit`. A call still held then is let go by a reader opened for it, so
  // a failing case ends instead of hanging the test.
  bool returns_within(std::chrono::seconds limit, const std::function<void()>& call) const;

 private:
  std::string path_;
};

}  // namespace test_support
