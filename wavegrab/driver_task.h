// The driver task of a configurable acquisition: created, given its
// channels, timed for a finite acquisition and started explicitly; stopped
// and cleared on every path.
#pragma once

#include "wavegrab/late_functions.h"
#include "wavegrab/run_settings.h"
#include "wavegrab/step_chain.h"

namespace wavegrab {

class DriverTask {
 public:
  DriverTask() = default;
  // A task still held is stopped and cleared; nobody is told how that went.
  ~DriverTask();
  DriverTask(const DriverTask&) = delete;
  DriverTask& operator=(const DriverTask&) = delete;

  // Create, channels, timing, start: each step only while the chain holds
  // no error. A task created stays held, also when a later step fails.
  void open(const RunApi& api, const RunSettings& settings, StepChain& chain);
  // Stop and clear, if a task was created; both statuses enter the chain.
  void close(StepChain& chain);
  // Forgets the task without a driver call: no driver call may run while
  // the library is being unloaded.
  void abandon() { task_ = nullptr; }

  TaskHandle handle() const { return task_; }

 private:
  RunApi api_;
  TaskHandle task_ = nullptr;
};

}  // namespace wavegrab
