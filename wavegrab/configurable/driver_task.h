// The driver task of a configurable acquisition: created, given its
// channels, timed for a finite acquisition or one without end and started
// explicitly; stopped and cleared on every path.
#pragma once

#include "shared/pinned.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

class DriverTask : kit::Pinned {
 public:
  DriverTask() = default;
  // A task still held is closed; nobody is told how that went.
  ~DriverTask();

  // Create, channels, timing, start: each step only while the chain holds
  // no error. A task created stays held, also when a later step fails.
  void open(const RunApi& api, const RunSettings& settings, StepChain& chain);
  // Stop and clear, if a task was created; every status enters the chain.
  // A clear that fails is tried once more: a task left uncleared keeps its
  // channels reserved for the rest of the process.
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
