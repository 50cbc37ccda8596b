// The driver's functions the stand-in offers (the eight the specified
// programs call, then the device queries), as the configuration and the
// trace name them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nisim {

enum class Function : std::size_t {
  CreateTask,
  CreateAIVoltageChan,
  CfgSampClkTiming,
  StartTask,
  ReadAnalogF64,
  GetExtendedErrorInfo,
  StopTask,
  ClearTask,
  GetSysDevNames,
  GetDevProductType,
  GetDevAIPhysicalChans,
  GetDevAIMaxSingleChanRate,
};

inline constexpr std::size_t kFunctionCount = 12;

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
};

constexpr std::string_view function_name(Function f) {
  return kFunctionNames[static_cast<std::size_t>(f)];
}

inline std::optional<Function> function_named(std::string_view name) {
  for (std::size_t i = 0; i < kFunctionCount; ++i) {
    if (kFunctionNames[i] == name) return static_cast<Function>(i);
  }
  return std::nullopt;
}

}  // namespace nisim
