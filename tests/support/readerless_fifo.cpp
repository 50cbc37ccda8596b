#include "tests/support/readerless_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <stdexcept>

#include "tests/support/process_environment.h"
#include "tests/support/test_thread.h"

namespace test_support {

ReaderlessFifo::ReaderlessFifo() : path_(fresh_temp_path("readerless-fifo")) {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
}

ReaderlessFifo::~ReaderlessFifo() { ::unlink(path_.c_str()); }

bool ReaderlessFifo::returns_within(std::chrono::seconds limit,
                                    const std::function<void()>& call) const {
  std::promise<void> returned;
  std::future<void> done = returned.get_future();
  Thread caller([&] {
    call();
    returned.set_value();
  });
  const bool in_time = done.wait_for(limit) == std::future_status::ready;
  // The reader stays open until the call has written and left: a writer
  // whose reader is gone would get SIGPIPE.
  const int reader = in_time ? -1 : ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  caller.join();
  if (reader >= 0) ::close(reader);
  return in_time;
}

}  // namespace test_support
