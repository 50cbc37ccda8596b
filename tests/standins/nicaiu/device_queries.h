// The device queries as the calling-convention tests call them by name:
// which arguments each takes and what it hands back for the defaults' Dev1.
#pragma once

#include <windows.h>

namespace nicaiu_test {

struct DeviceQuery {
  const char* name;
  bool names_device;  // its first argument is the device's name ("Dev1")
  const char* text;   // what its text buffer holds afterwards; null: the rate is asked for
};

inline constexpr DeviceQuery kDeviceQueries[] = {
    {"DAQmxGetSysDevNames", false, "Dev1"},
    {"DAQmxGetDevProductType", true, "Simulated DAQ"},
    {"DAQmxGetDevAIPhysicalChans", true,
     "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3, Dev1/ai4, Dev1/ai5, Dev1/ai6, Dev1/ai7"},
    {"DAQmxGetDevAIMaxSingleChanRate", true, nullptr},
};

// What DAQmxGetDevAIMaxSingleChanRate gives for it.
inline constexpr double kDev1MaxRate = 250000.0;

// The query's address in the loaded driver, as a program binds it by name.
inline void* driver_export(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("nicaiu.dll"), name));
}

}  // namespace nicaiu_test
