// The exported functions of tasks and error texts: each one call
// (sim_call.h) around an operation of the task table (sim_tasks.h), traced
// with its arguments as received. The device queries: device_exports.cpp.
#include <algorithm>
#include <cstring>
#include <string>

#include "drivers/nicaiu.h"
#include "standins/common/text.h"
#include "standins/nicaiu/sim_call.h"
#include "standins/nicaiu/sim_devices.h"
#include "standins/nicaiu/sim_errors.h"
#include "standins/nicaiu/sim_handles.h"
#include "standins/nicaiu/sim_tasks.h"

using nisim::Call;
using nisim::Function;

namespace {

// Start, stop and clear: the task is their one argument and nothing comes out.
template <class Operation>
int32 task_call(Function function, TaskHandle task, Operation operation) {
  Call call(function);
  call.trace().written(nisim::handle_name(task));
  int32 status = call.refusal();
  if (status == 0) status = call.conclude(operation(call));
  call.traced_status(status);
  call.write_trace();
  return status;
}

}  // namespace

extern "C" {

int32 KIT_STDCALL DAQmxCreateTask(const char* taskName, TaskHandle* taskHandle) {
  Call call(Function::CreateTask);
  call.trace().text(taskName).pointer(taskHandle);
  int32 status = call.refusal();
  if (status != 0) {
    if (taskHandle != nullptr) *taskHandle = nullptr;
  } else {
    status = call.conclude(nisim::create_task(taskName, taskHandle));
  }
  call.traced_status(status);
  if (taskHandle != nullptr) call.trace().output("task", nisim::handle_name(*taskHandle));
  call.write_trace();
  return status;
}

int32 KIT_STDCALL DAQmxCreateAIVoltageChan(TaskHandle task, const char* physicalChannel,
                                           const char* nameToAssignToChannel, int32 terminalConfig,
                                           float64 minVal, float64 maxVal, int32 units,
                                           const char* customScaleName) {
  Call call(Function::CreateAIVoltageChan);
  call.trace()
      .written(nisim::handle_name(task))
      .text(physicalChannel)
      .text(nameToAssignToChannel)
      .integer(terminalConfig)
      .number(minVal)
      .number(maxVal)
      .integer(units)
      .text(customScaleName);
  int32 status = call.refusal();
  if (status == 0) {
    status = call.conclude(nisim::add_voltage_channels(call.config(), task, physicalChannel,
                                                       nameToAssignToChannel, terminalConfig,
                                                       minVal, maxVal, units));
  }
  call.traced_status(status);
  call.write_trace();
  return status;
}

int32 KIT_STDCALL DAQmxCfgSampClkTiming(TaskHandle task, const char* source, float64 rate,
                                        int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan) {
  Call call(Function::CfgSampClkTiming);
  call.trace()
      .written(nisim::handle_name(task))
      .text(source)
      .number(rate)
      .integer(activeEdge)
      .integer(sampleMode)
      .unsigned_integer(sampsPerChan);
  int32 status = call.refusal();
  if (status == 0) {
    status = call.conclude(
        nisim::configure_sample_clock(task, source, rate, activeEdge, sampleMode, sampsPerChan));
  }
  call.traced_status(status);
  call.write_trace();
  return status;
}

int32 KIT_STDCALL DAQmxStartTask(TaskHandle task) {
  return task_call(Function::StartTask, task,
                   [task](Call& call) { return nisim::start_task(call.config(), task); });
}

int32 KIT_STDCALL DAQmxReadAnalogF64(TaskHandle task, int32 numSampsPerChan, float64 timeout,
                                     bool32 fillMode, float64* readArray, uInt32 arraySizeInSamps,
                                     int32* sampsPerChanRead, bool32* reserved) {
  Call call(Function::ReadAnalogF64);
  call.trace()
      .written(nisim::handle_name(task))
      .integer(numSampsPerChan)
      .number(timeout)
      .unsigned_integer(fillMode)
      .pointer(readArray)
      .unsigned_integer(arraySizeInSamps)
      .pointer(sampsPerChanRead)
      .pointer(reserved);
  int32 status = call.refusal();
  bool counted = false;
  int32 delivered = 0;
  if (status == 0) {
    const nisim::ReadResult result = nisim::read_analog(
        call.config(), task, numSampsPerChan, timeout, fillMode, readArray, arraySizeInSamps);
    status = call.conclude(result.status);
    delivered = result.samples_per_channel;
    counted = true;
  }
  call.traced_status(status);
  if (counted && sampsPerChanRead != nullptr) {
    *sampsPerChanRead = delivered;
    call.trace().output("read", std::to_string(delivered));
  }
  call.write_trace();
  return status;
}

int32 KIT_STDCALL DAQmxGetExtendedErrorInfo(char* errorString, uInt32 bufferSize) {
  Call call(Function::GetExtendedErrorInfo);
  call.trace().pointer(errorString).unsigned_integer(bufferSize);
  // It describes the error of another call: neither an unusable configuration
  // nor its own outcome replaces that error.
  int32 status = call.refusal(false);
  bool wrote = false;
  std::string written;
  if (status == 0) {
    const std::string text = nisim::last_error();
    nisim::Status own;
    if (bufferSize == 0) {
      own.code = nisim::needed_size(text);
    } else if (errorString == nullptr) {
      own = nisim::Status(nisim::kErrNullPtr).field("Parameter", "errorString");
    } else {
      const std::size_t n = std::min<std::size_t>(text.size(), bufferSize - 1);
      std::memcpy(errorString, text.data(), n);
      errorString[n] = '\0';
      written.assign(text.data(), n);
      wrote = true;
    }
    status = call.conclude(own, false);
  }
  call.traced_status(status);
  if (wrote) call.trace().output("text", standin::quote(written));
  call.write_trace();
  return status;
}

int32 KIT_STDCALL DAQmxStopTask(TaskHandle task) {
  return task_call(Function::StopTask, task, [task](Call&) { return nisim::stop_task(task); });
}

int32 KIT_STDCALL DAQmxClearTask(TaskHandle task) {
  return task_call(Function::ClearTask, task, [task](Call&) { return nisim::clear_task(task); });
}

}  // extern "C"
