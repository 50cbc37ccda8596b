// The acquisition driver, bound by name at run time: once per process, at
// the first call that needs it, never inside the system loader's
// notifications to the library.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab/procedure/dynamic_library.h"

namespace wavegrab {

// The driver functions the acquisition calls; it starts and stops no task.
struct DaqmxApi {
  DAQmxCreateTaskFn create_task = nullptr;
  DAQmxCreateAIVoltageChanFn create_ai_voltage_chan = nullptr;
  DAQmxCfgSampClkTimingFn cfg_samp_clk_timing = nullptr;
  DAQmxReadAnalogF64Fn read_analog_f64 = nullptr;
  DAQmxGetExtendedErrorInfoFn get_extended_error_info = nullptr;
  DAQmxClearTaskFn clear_task = nullptr;
};

struct DriverBinding {
  int32 status = 0;                              // 0 when every function of `api` is bound
  char status_text[kLibraryPathSize + 64] = {};  // names the file loaded, if any
  LibraryHandle module = nullptr;                // null when the library could not be loaded
  DaqmxApi api;
};

// Binds at the first call (thread-safe) and hands the same binding back ever after.
const DriverBinding& acquisition_driver();

#ifndef _WIN32
// At unload: releases the driver module if this library loaded it.
void release_acquisition_driver();
#endif

}  // namespace wavegrab
