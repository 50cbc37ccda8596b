// The driver's functions the stand-in offers (the eight the specified
// programs call, the device queries, then the continuous tasks' buffer, clock
// and counts), as the settings and the trace name them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace nisim {

enum class Function : std::size_t {
  kCreateTask,
  kCreateAIVoltageChan,
  kCfgSampClkTiming,
  kStartTask,
  kReadAnalogF64,
  kGetExtendedErrorInfo,
  kStopTask,
  kClearTask,
  kGetSysDevNames,
  kGetDevProductType,
  kGetDevAIPhysicalChans,
  kGetDevAIMaxSingleChanRate,
  kCfgInputBuffer,
  kGetSampClkRate,
  kGetReadAvailSampPerChan,
  kGetReadTotalSampPerChanAcquired,
};

inline constexpr std::size_t kFunctionCount = 16;

inline constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = {
    "DAQmxCreateTask",
    "DAQmxCreateAIVoltageChan",
    "DAQmxCfgSampClkTiming",
    "DAQmxStartTask",
    "DAQmxReadAnalogF64",
    "DAQmxGetExtendedErrorInfo",
    "DAQmxStopTask",
    "DAQmxClearTask",
    "DAQmxGetSysDevNames",
    "DAQmxGetDevProductType",
    "DAQmxGetDevAIPhysicalChans",
    "DAQmxGetDevAIMaxSingleChanRate",
    "DAQmxCfgInputBuffer",
    "DAQmxGetSampClkRate",
    "DAQmxGetReadAvailSampPerChan",
    "DAQmxGetReadTotalSampPerChanAcquired",
};

constexpr std::string_view function_name(Function f) {
  return kFunctionNames[static_cast<std::size_t>(f)];
}

}  // namespace nisim
