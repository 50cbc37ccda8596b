/*
 * Decides after a read whether a run without end goes on, breaks at a gap or stops. next_wait
 * picks the time-out and remembers whose limit it was; after_read must follow with that read's
 * result, because it judges a time-out by what was remembered. Overrun statuses go to overrun,
 * which counts the loss and, if the run may go on, restarts the task and resets the counters tied
 * to its start.
 */
#include "wavegrab/configurable/continuous_reads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "shared/number_text.h"
#include "shared/platform/monotonic_clock.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

constexpr char kRead[] = "DAQmxReadAnalogF64";
constexpr int32 kReadTimedOut = -200284;
// The driver's buffer overwritten before the read; the device's own memory
// overflowed (the bus could not keep up); data overwritten before the
// system could read it.
constexpr int32 kOverruns[] = {-200279, -200361, -200141};

bool overrun_status(int32 status) {
  return std::find(std::begin(kOverruns), std::end(kOverruns), status) != std::end(kOverruns);
}

// Microseconds are what the clock can tell of a restart.
double whole_microseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

void enter_stall(StepChain& chain, float64 seconds, std::uint64_t read) {
  const std::string text = "the device sent no samples for " + kit::shortest_text(seconds) +
                           " s (" + std::to_string(read) + " samples per channel read)";
  chain.enter_described(kReadTimedOut, kRead, text.c_str());
}

}  // namespace

float64 ContinuousReads::next_wait(float64 wait) {
  if (wait_for_data_ < 0.0) {
    bound_by_data_ = false;
    bound_ = wait;
    return wait;
  }
  // With a 10 s limit and a caller's wait of 4 s, silent reads get 4, 4 and then 2 s, and only the
  // last is bound by data. On a tie the caller's wait counts as the bound, so the stall is found
  // by the next read, whose time-out is 0.
  const float64 left = std::max(wait_for_data_ - waited_, 0.0);
  bound_by_data_ = wait < 0.0 || left < wait;
  bound_ = bound_by_data_ ? left : wait;
  return bound_;
}

ContinuousReads::Outcome ContinuousReads::after_read(const RunApi& api, TaskHandle task,
                                                     int32 status, int32 delivered,
                                                     AcquisitionWatch& watch, StepChain& chain) {
  // Comes before the status is looked at, so a read that times out with some samples still
  // restarts the wait for data.
  if (delivered > 0) {
    waited_ = 0.0;
    task_read_ += static_cast<std::uint64_t>(delivered);
  }
  if (status == kReadTimedOut) {
    // The driver waited what it was told: in a simulation's virtual time
    // the clock would not tell.
    if (delivered == 0 && bound_ > 0.0) waited_ += bound_;
    if (!bound_by_data_) return Outcome::kAsAnyRun;
    if (delivered > 0 || waited_ < wait_for_data_) return Outcome::kReadOn;
    enter_stall(chain, wait_for_data_, watch.samples_read.load());
    return Outcome::kEnded;
  }
  if (overrun_status(status)) return overrun(api, task, status, watch, chain);
  return Outcome::kAsAnyRun;
}

bool ContinuousReads::count_lost(const RunApi& api, TaskHandle task, std::uint64_t& lost,
                                 AcquisitionWatch& watch, StepChain& chain) const {
  uInt64 total = 0;
  const int32 asked = api.total_acquired(task, &total);
  chain.enter(asked, "DAQmxGetReadTotalSampPerChanAcquired");
  if (DAQmxFailed(asked)) return false;
  // A total of 10500 with 10000 read gives 500 lost. The comparison keeps the unsigned subtraction
  // from wrapping when the total is not larger.
  lost = total > task_read_ ? total - task_read_ : 0;
  watch.samples_lost.fetch_add(lost);
  return true;
}

ContinuousReads::Outcome ContinuousReads::overrun(const RunApi& api, TaskHandle task, int32 status,
                                                  AcquisitionWatch& watch, StepChain& chain) {
  std::uint64_t lost = 0;
  if (!continue_on_overrun_) {
    // The overrun's text first, before another call replaces it.
    chain.enter(status, kRead);
    // The result is not needed, as the run ends either way; the call is made for the watch's
    // count.
    count_lost(api, task, lost, watch, chain);
    return Outcome::kEnded;
  }
  if (!count_lost(api, task, lost, watch, chain)) return Outcome::kEnded;
  const double stopped = kit::monotonic_seconds();
  chain.enter(api.stop_task(task), "DAQmxStopTask");
  if (!chain.failed()) chain.enter(api.start_task(task), "DAQmxStartTask");
  if (chain.failed()) return Outcome::kEnded;
  const double dead = whole_microseconds(kit::monotonic_seconds() - stopped);
  // The restarted task's total begins again at zero, so this count must too, or the next overrun
  // would report too few lost.
  task_read_ = 0;
  waited_ = 0.0;
  const std::uint64_t before = watch.samples_read.load();
  watch.last_gap_sample.store(before);
  watch.last_gap_lost.store(lost);
  watch.last_gap_seconds.store(dead);
  // Raised last, once the three values describing the gap are stored.
  watch.gap_count.fetch_add(1);
  const std::string text = std::to_string(lost) + " samples per channel lost after sample " +
                           std::to_string(before) + " (" + kit::shortest_text(dead) + " s)";
  chain.enter_own(kSamplesLost, text.c_str());
  return Outcome::kGap;
}

}  // namespace wavegrab
