#include "wavegrab/procedure/driver_binding.h"

#include <cstdio>

#include "shared/platform/run_once.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

constexpr char kDriverName[] = KIT_NIDAQMX_RUNTIME_NAME;

// Constant-initialised: loading the library runs no code for them.
kit::RunOnce g_bound_once;
DriverBinding g_binding;

template <class Function>
bool bind_function(LibraryHandle module, const char* name, Function& slot, const char*& missing) {
  slot = reinterpret_cast<Function>(kit::find_function(module, name));
  if (slot == nullptr) missing = name;
  return slot != nullptr;
}

void bind() {
  DriverBinding& binding = g_binding;
  binding.module = open_driver_library(kDriverName);
  if (binding.module == nullptr) {
    binding.status = kDriverNotFound;
    std::snprintf(binding.status_text, sizeof binding.status_text,
                  "acquisition driver %s not found", kDriverName);
    return;
  }
  // Too large for a host thread's stack on Windows; bind() runs once per process.
  static char path[kLibraryPathSize];
  const char* file = kit::library_file_path(binding.module, path, sizeof path) ? path : kDriverName;
  DaqmxApi& api = binding.api;
  const char* missing = nullptr;
  const bool complete =
      bind_function(binding.module, "DAQmxCreateTask", api.create_task, missing) &&
      bind_function(binding.module, "DAQmxCreateAIVoltageChan", api.create_ai_voltage_chan,
                    missing) &&
      bind_function(binding.module, "DAQmxCfgSampClkTiming", api.cfg_samp_clk_timing, missing) &&
      bind_function(binding.module, "DAQmxReadAnalogF64", api.read_analog_f64, missing) &&
      bind_function(binding.module, "DAQmxGetExtendedErrorInfo", api.get_extended_error_info,
                    missing) &&
      bind_function(binding.module, "DAQmxClearTask", api.clear_task, missing);
  if (!complete) {
    binding.status = kDriverIncomplete;
    std::snprintf(binding.status_text, sizeof binding.status_text, "acquisition driver %s lacks %s",
                  file, missing);
    return;
  }
  std::snprintf(binding.status_text, sizeof binding.status_text, "acquisition driver %s ready",
                file);
}

}  // namespace

const DriverBinding& acquisition_driver() {
  g_bound_once.run(bind);
  return g_binding;
}

#ifndef _WIN32
void release_acquisition_driver() {
  if (g_binding.module == nullptr) return;
  // The functions stay as they are: at process exit a thread may still be
  // inside an acquisition, and the loader keeps the driver mapped until every
  // exit handler has run.
  kit::close_library(g_binding.module);
  g_binding.module = nullptr;
}
#endif

}  // namespace wavegrab
