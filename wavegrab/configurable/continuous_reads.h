// What the reads of a run without end do beyond a finite run's. Each wait
// for data is bounded: a device that sends nothing for that long, counted
// over the waits of every read since its last sample, has stalled and the
// run ends. An overrun (the driver's buffer overwritten, the device's memory
// overflowed) ends the run, or, to go on, restarts the task at once: the
// piece then ends at the gap with WAVEGRAB_W_SAMPLES_LOST, so that no piece
// spans one. Either way the samples lost are counted: the driver's total
// acquired at the failure minus the samples read since the task's start.
// Nothing here grows with the run's length.
#pragma once

#include <cstdint>

#include "drivers/nicaiu.h"
#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

class ContinuousReads {
 public:
  ContinuousReads() = default;
  explicit ContinuousReads(const RunSettings& settings)
      : continue_on_overrun_(settings.continue_on_overrun),
        wait_for_data_(wait_for_data(settings)) {}

  // The driver's time-out for the next read: the caller's `wait` (negative:
  // for ever), bounded by what is left of the wait for data.
  float64 next_wait(float64 wait);

  enum class Outcome {
    kAsAnyRun,  // nothing of its own: the status is the reader's to judge
    kReadOn,    // a wait for data that is not over: the piece goes on
    kGap,       // gone on past an overrun: the piece ends, the warning entered
    kEnded,     // the run has ended, its status entered
  };
  // After a read of `task` (its time-out from next_wait) that returned
  // `status` with `delivered` scans, which `watch` counts already.
  Outcome after_read(const RunApi& api, TaskHandle task, int32 status, int32 delivered,
                     AcquisitionWatch& watch, StepChain& chain);

 private:
  Outcome overrun(const RunApi& api, TaskHandle task, int32 status, AcquisitionWatch& watch,
                  StepChain& chain);
  // Adds the samples the driver lost to the watch's count; false with the
  // query's failure entered.
  bool count_lost(const RunApi& api, TaskHandle task, std::uint64_t& lost, AcquisitionWatch& watch,
                  StepChain& chain) const;

  bool continue_on_overrun_ = false;
  float64 wait_for_data_ = -1.0;  // negative: for ever
  float64 waited_ = 0.0;          // by reads that brought nothing, since the last sample
  float64 bound_ = -1.0;          // the last read's time-out
  bool bound_by_data_ = false;    // set by the wait for data rather than the caller's
  std::uint64_t task_read_ = 0;   // samples per channel read since the task's start
};

}  // namespace wavegrab
