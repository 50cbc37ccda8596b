#include <time.h>

#include <cmath>

#include "shared/platform/first_call_lock.h"
#include "shared/platform/monotonic_clock.h"

namespace kit {

void FirstCallLock::lock() { pthread_mutex_lock(&mutex_); }

void FirstCallLock::unlock() { pthread_mutex_unlock(&mutex_); }

void FirstCallLock::wait(double seconds) {
  if (seconds < 0.0) {
    pthread_cond_wait(&changed_, &mutex_);
    return;
  }
  // The monotonic clock is CLOCK_MONOTONIC here.
  const double deadline = monotonic_seconds() + seconds;
  const double whole = std::floor(deadline);
  timespec until{};
  until.tv_sec = static_cast<time_t>(whole);
  until.tv_nsec = static_cast<long>((deadline - whole) * 1e9);
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  pthread_cond_clockwait(&changed_, &mutex_, CLOCK_MONOTONIC, &until);
}

void FirstCallLock::wake_all() { pthread_cond_broadcast(&changed_); }

void FirstCallLock::take_for_fork() { pthread_mutex_lock(&mutex_); }

void FirstCallLock::release_in_parent() { pthread_mutex_unlock(&mutex_); }

void FirstCallLock::renew_in_child() {
  const pthread_cond_t fresh = PTHREAD_COND_INITIALIZER;
  changed_ = fresh;
  pthread_mutex_unlock(&mutex_);
}

}  // namespace kit
