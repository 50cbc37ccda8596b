// The driver functions only the configurable forms call, bound when a form
// first needs them (once per process, like the driver itself), so that a
// driver without them fails only the forms that need them. VoltBurst and
// LVDLLStatus never ask for them.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab/procedure/driver_binding.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

// What an acquisition with an explicit start and stop calls; and a run
// without end besides (null in a finite run's).
struct RunApi {
  const DaqmxApi* daqmx = nullptr;
  DAQmxStartTaskFn start_task = nullptr;
  DAQmxStopTaskFn stop_task = nullptr;
  DAQmxGetReadTotalSampPerChanAcquiredFn total_acquired = nullptr;
};

// What the device list calls.
struct DeviceApi {
  DAQmxGetSysDevNamesFn get_sys_dev_names = nullptr;
  DAQmxGetDevProductTypeFn get_dev_product_type = nullptr;
  DAQmxGetDevAIPhysicalChansFn get_dev_ai_physical_chans = nullptr;
  DAQmxGetDevAIMaxSingleChanRateFn get_dev_ai_max_single_chan_rate = nullptr;
  DAQmxGetExtendedErrorInfoFn get_extended_error_info = nullptr;
};

// Binds the driver and the form's functions at the first call. False when
// the driver or one of them is missing: `record` then holds the driver's
// binding status (not found, incomplete) or kFunctionMissing with a text
// that names the function.
bool bind_run_api(RunApi& api, ErrorRecord& record);
bool bind_device_api(DeviceApi& api, ErrorRecord& record);
// A run without end's functions into `api`, bound by bind_run_api already.
bool bind_continuous_functions(RunApi& api, ErrorRecord& record);

}  // namespace wavegrab
