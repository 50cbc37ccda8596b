// What a handle names: one acquisition, run in one call or opened and read
// piece by piece. Only the call that holds it (handle_table.h) touches
// anything but the watch.
#pragma once

#include <cstdint>

#include "wavegrab/configurable/acquisition_watch.h"
#include "wavegrab/configurable/continuous_reads.h"
#include "wavegrab/configurable/driver_task.h"
#include "wavegrab/configurable/late_functions.h"
#include "wavegrab/configurable/run_settings.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

struct TrackedAcquisition {
  enum class Stage {
    kNew,      // nothing run yet
    kOneCall,  // WavegrabAcquire ran (or runs) on it
    kOpened,   // WavegrabOpen ran on it: its task, until it is closed
  };

  AcquisitionWatch watch;
  Stage stage = Stage::kNew;
  // The piece form's.
  RunApi api;
  RunSettings settings;
  DriverTask task;
  ContinuousReads continuous;  // a run without end's
  bool finished = false;       // every sample read (or the duration's), a driver error or a cancel
  ErrorRecord ended;           // what a finished run ended with, for every later read
  // The one-call form's: how its task's stop and clear went, for a close
  // that waited for the call.
  ErrorRecord task_closed;

  // The handle table's, under its lock.
  struct Tracking {
    std::intptr_t handle = 0;
    bool held = false;
    bool closing = false;    // a close waits for the holder to let go
    bool forgotten = false;  // unloaded meanwhile: the holder frees it, without a driver call
  } tracking;
};

}  // namespace wavegrab
