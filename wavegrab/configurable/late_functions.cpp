#include "wavegrab/configurable/late_functions.h"

#include <string>
#include <vector>

#include "shared/platform/run_once.h"
#include "wavegrab/procedure/dynamic_library.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

// A group of functions and the first one of them the driver lacks.
template <class Api>
struct LateGroup {
  kit::RunOnce once;
  Api api;
  const char* missing = nullptr;
};

struct ContinuousFunctions {
  DAQmxGetReadTotalSampPerChanAcquiredFn total_acquired = nullptr;
};

// Constant-initialised: loading the library runs no code for them.
LateGroup<RunApi> g_run;
LateGroup<DeviceApi> g_devices;
LateGroup<ContinuousFunctions> g_continuous;

template <class Function>
void find(LibraryHandle module, const char* name, Function& slot, const char*& missing) {
  slot = reinterpret_cast<Function>(kit::find_function(module, name));
  if (slot == nullptr && missing == nullptr) missing = name;
}

void bind_run_functions() {
  const LibraryHandle module = acquisition_driver().module;
  find(module, "DAQmxStartTask", g_run.api.start_task, g_run.missing);
  find(module, "DAQmxStopTask", g_run.api.stop_task, g_run.missing);
}

void bind_continuous() {
  find(acquisition_driver().module, "DAQmxGetReadTotalSampPerChanAcquired",
       g_continuous.api.total_acquired, g_continuous.missing);
}

void bind_device_functions() {
  const LibraryHandle module = acquisition_driver().module;
  DeviceApi& api = g_devices.api;
  const char*& missing = g_devices.missing;
  find(module, "DAQmxGetSysDevNames", api.get_sys_dev_names, missing);
  find(module, "DAQmxGetDevProductType", api.get_dev_product_type, missing);
  find(module, "DAQmxGetDevAIPhysicalChans", api.get_dev_ai_physical_chans, missing);
  find(module, "DAQmxGetDevAIMaxSingleChanRate", api.get_dev_ai_max_single_chan_rate, missing);
  find(module, "DAQmxGetExtendedErrorInfo", api.get_extended_error_info, missing);
}

void record_missing(const char* function, ErrorRecord& record) {
  const LibraryHandle module = acquisition_driver().module;
  // On the heap: a full path may be long, and this runs on a caller's thread.
  std::vector<char> path(kLibraryPathSize);
  const char* file = kit::library_file_path(module, path.data(), path.size())
                         ? path.data()
                         : KIT_NIDAQMX_RUNTIME_NAME;
  const std::string description = std::string("acquisition driver ") + file + " lacks " + function;
  fill(record, kFunctionMissing, "Wavegrab", description.c_str());
}

// The driver itself, as LVDLLStatus sees it; `whole` asks for every function
// VoltBurst binds as well.
bool bind_driver(bool whole, ErrorRecord& record) {
  const DriverBinding& driver = acquisition_driver();
  const bool usable = whole ? driver.status == 0 : driver.module != nullptr;
  if (!usable) fill(record, driver.status, "Wavegrab", driver.status_text);
  return usable;
}

template <class Api>
bool bind_group(LateGroup<Api>& group, void (*bind)(), Api& api, ErrorRecord& record) {
  group.once.run(bind);
  if (group.missing != nullptr) {
    record_missing(group.missing, record);
    return false;
  }
  api = group.api;
  return true;
}

}  // namespace

bool bind_run_api(RunApi& api, ErrorRecord& record) {
  if (!bind_driver(true, record) || !bind_group(g_run, bind_run_functions, api, record)) {
    return false;
  }
  api.daqmx = &acquisition_driver().api;
  return true;
}

bool bind_device_api(DeviceApi& api, ErrorRecord& record) {
  return bind_driver(false, record) && bind_group(g_devices, bind_device_functions, api, record);
}

bool bind_continuous_functions(RunApi& api, ErrorRecord& record) {
  ContinuousFunctions functions;
  if (!bind_group(g_continuous, bind_continuous, functions, record)) return false;
  api.total_acquired = functions.total_acquired;
  return true;
}

}  // namespace wavegrab
