// Our declarations of the acquisition driver library (nicaiu): the types,
// constants and the eight functions the specified programs call, and the
// device queries and continuous tasks of the kit's own additions.
#pragma once

#include <cstdint>

#include "drivers/callconv.h"

using int32 = std::int32_t;
using uInt32 = std::uint32_t;
using uInt64 = std::uint64_t;
using float64 = double;
using bool32 = std::uint32_t;
using TaskHandle = void*;

// Shares the value -1 with DAQmx_Val_Auto but belongs to terminalConfig, where it leaves the
// wiring choice to the driver.
inline constexpr int32 DAQmx_Val_Cfg_Default = -1;
// Terminal configurations of an analog-input channel.
inline constexpr int32 DAQmx_Val_RSE = 10083;
inline constexpr int32 DAQmx_Val_NRSE = 10078;
inline constexpr int32 DAQmx_Val_Diff = 10106;
inline constexpr int32 DAQmx_Val_PseudoDiff = 12529;
inline constexpr int32 DAQmx_Val_Volts = 10348;
inline constexpr int32 DAQmx_Val_Rising = 10280;
inline constexpr int32 DAQmx_Val_FiniteSamps = 10178;
inline constexpr int32 DAQmx_Val_ContSamps = 10123;
// For numSampsPerChan: a finite task's read waits for all its requested samples, a continuous one
// takes what is available now.
inline constexpr int32 DAQmx_Val_Auto = -1;
// In a full read of 2 channels by 100 samples, channel 1 starts at element 100.
inline constexpr bool32 DAQmx_Val_GroupByChannel = 0;
// Scan s, channel c lies at s * channels + c: with 2 channels, scan 3 of channel 1 is element 7.
inline constexpr bool32 DAQmx_Val_GroupByScanNumber = 1;

// Warnings are positive and pass as success, so a caller that wants to report them must also test
// for nonzero.
constexpr bool DAQmxFailed(int32 status) { return status < 0; }

extern "C" {
// The handle stored here stays owned by the caller until DAQmxClearTask, also when a later
// configuration step fails.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxCreateTask(const char* taskName, TaskHandle* taskHandle);
KIT_DRIVER_API int32 KIT_STDCALL DAQmxCreateAIVoltageChan(
    TaskHandle task, const char* physicalChannel, const char* nameToAssignToChannel,
    int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, const char* customScaleName);
// The rate is per channel. sampsPerChan is the length of a finite run, but only guides the buffer
// size of a continuous one.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxCfgSampClkTiming(TaskHandle task, const char* source,
                                                       float64 rate, int32 activeEdge,
                                                       int32 sampleMode, uInt64 sampsPerChan);
// A read starts an unstarted task by itself; an explicit start keeps the task running between
// successive reads.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxStartTask(TaskHandle task);
// arraySizeInSamps counts elements over all channels, not bytes: 2 channels of 100 samples need
// 200. sampsPerChanRead counts per channel.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxReadAnalogF64(TaskHandle task, int32 numSampsPerChan,
                                                    float64 timeout, bool32 fillMode,
                                                    float64* readArray, uInt32 arraySizeInSamps,
                                                    int32* sampsPerChanRead, bool32* reserved);
// Describes the calling thread's last failure, so fetch it before further driver calls such as the
// clean-up.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetExtendedErrorInfo(char* errorString, uInt32 bufferSize);
// Keeps the configuration, so the same task can be started again.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxStopTask(TaskHandle task);
// Also stops a running task; the handle is invalid afterwards.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxClearTask(TaskHandle task);

// Device queries, for the kit's own additions (bound when first needed).
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetSysDevNames(char* data, uInt32 bufferSize);
// With a bufferSize of 0 the text queries return the size needed as a positive status, which
// DAQmxFailed does not count as failure.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetDevProductType(const char* device, char* data,
                                                        uInt32 bufferSize);
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetDevAIPhysicalChans(const char* device, char* data,
                                                            uInt32 bufferSize);
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetDevAIMaxSingleChanRate(const char* device, float64* data);

// Continuous tasks and the sample clock, for the kit's own additions (bound
// when first needed).
KIT_DRIVER_API int32 KIT_STDCALL DAQmxCfgInputBuffer(TaskHandle task, uInt32 numSampsPerChan);
// The device divides down a timebase, so this can differ from the rate asked for.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetSampClkRate(TaskHandle task, float64* data);
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetReadAvailSampPerChan(TaskHandle task, uInt32* data);
// Counts from the task's start, read or not; 64 bits because at 1,000,000 samples per second 32
// bits would wrap after about 72 minutes.
KIT_DRIVER_API int32 KIT_STDCALL DAQmxGetReadTotalSampPerChanAcquired(TaskHandle task,
                                                                      uInt64* data);
}

// Function pointer types, for binding the driver by name at run time.
using DAQmxCreateTaskFn = decltype(&DAQmxCreateTask);
using DAQmxCreateAIVoltageChanFn = decltype(&DAQmxCreateAIVoltageChan);
using DAQmxCfgSampClkTimingFn = decltype(&DAQmxCfgSampClkTiming);
using DAQmxReadAnalogF64Fn = decltype(&DAQmxReadAnalogF64);
using DAQmxGetExtendedErrorInfoFn = decltype(&DAQmxGetExtendedErrorInfo);
using DAQmxClearTaskFn = decltype(&DAQmxClearTask);
using DAQmxStartTaskFn = decltype(&DAQmxStartTask);
using DAQmxStopTaskFn = decltype(&DAQmxStopTask);
using DAQmxGetSysDevNamesFn = decltype(&DAQmxGetSysDevNames);
using DAQmxGetDevProductTypeFn = decltype(&DAQmxGetDevProductType);
using DAQmxGetDevAIPhysicalChansFn = decltype(&DAQmxGetDevAIPhysicalChans);
using DAQmxGetDevAIMaxSingleChanRateFn = decltype(&DAQmxGetDevAIMaxSingleChanRate);
using DAQmxCfgInputBufferFn = decltype(&DAQmxCfgInputBuffer);
using DAQmxGetSampClkRateFn = decltype(&DAQmxGetSampClkRate);
using DAQmxGetReadAvailSampPerChanFn = decltype(&DAQmxGetReadAvailSampPerChan);
using DAQmxGetReadTotalSampPerChanAcquiredFn = decltype(&DAQmxGetReadTotalSampPerChanAcquired);
