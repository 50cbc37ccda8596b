#include "driver_binding.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "kit_codes.h"

namespace wavegrab {

namespace {

constexpr char kDriverName[] = KIT_NIDAQMX_RUNTIME_NAME;

// Constant-initialised: loading the library runs no code for them. A binding
// that is 0 unbound, 1 under way, 2 done: the win32 thread model's
// std::call_once (GCC 12) is not safe across threads.
std::atomic<int> g_bound{0};
DriverBinding g_binding;

template <class Function>
bool bind_function(LibraryHandle module, const char* name, Function& slot, const char*& missing) {
  slot = reinterpret_cast<Function>(find_function(module, name));
  if (slot == nullptr) missing = name;
  return slot != nullptr;
}

void bind(DriverBinding& binding) {
  binding.module = open_library(kDriverName);
  if (binding.module == nullptr) {
    binding.status = kDriverNotFound;
    std::snprintf(binding.status_text, sizeof binding.status_text,
                  "acquisition driver %s not found", kDriverName);
    return;
  }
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
                  kDriverName, missing);
    return;
  }
  std::snprintf(binding.status_text, sizeof binding.status_text, "acquisition driver %s ready",
                kDriverName);
}

}  // namespace

const DriverBinding& acquisition_driver() {
  int unbound = 0;
  if (g_bound.compare_exchange_strong(unbound, 1)) {
    bind(g_binding);
    g_bound.store(2);
  } else {
    while (g_bound.load() != 2) std::this_thread::yield();
  }
  return g_binding;
}

void release_acquisition_driver() {
  if (g_binding.module == nullptr) return;
  // The functions stay as they are: at process exit (natively) a thread may
  // still be inside an acquisition, and the loader keeps the driver mapped
  // until every exit handler has run.
  close_library(g_binding.module);
  g_binding.module = nullptr;
}

}  // namespace wavegrab
