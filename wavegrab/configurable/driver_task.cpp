/*
 * Owns one driver task from creation to clearing. open keeps its own copy of the function table,
 * so that close, also when run by the destructor, can reach the driver without being handed it; a
 * null task_ means there is nothing to close.
 */
#include "wavegrab/configurable/driver_task.h"

namespace wavegrab {

DriverTask::~DriverTask() {
  StepChain unheard(nullptr);
  close(unheard);
}

void DriverTask::open(const RunApi& api, const RunSettings& settings, StepChain& chain) {
  api_ = api;
  const DaqmxApi& daqmx = *api.daqmx;
  // The handle goes straight into the member, so close finds it whichever later step fails. No
  // task may be held at this point, as its handle would be overwritten.
  chain.enter(daqmx.create_task("", &task_), "DAQmxCreateTask");
  if (chain.failed()) return;
  chain.enter(daqmx.create_ai_voltage_chan(task_, settings.channel_list.c_str(), "",
                                           settings.terminal_config, settings.min_volts,
                                           settings.max_volts, DAQmx_Val_Volts, nullptr),
              "DAQmxCreateAIVoltageChan");
  if (chain.failed()) return;
  // Without end the count only sizes the buffer: 0 leaves it to the
  // driver's default for the rate.
  const auto count = static_cast<uInt64>(settings.samples_per_channel);
  chain.enter(daqmx.cfg_samp_clk_timing(
                  task_, "", settings.rate, DAQmx_Val_Rising,
                  without_end(settings) ? DAQmx_Val_ContSamps : DAQmx_Val_FiniteSamps, count),
              "DAQmxCfgSampClkTiming");
  if (chain.failed()) return;
  chain.enter(api.start_task(task_), "DAQmxStartTask");
}

void DriverTask::close(StepChain& chain) {
  if (task_ == nullptr) return;
  chain.enter(api_.stop_task(task_), "DAQmxStopTask");
  // Runs even when the stop failed.
  const int32 cleared = api_.daqmx->clear_task(task_);
  chain.enter(cleared, "DAQmxClearTask");
  if (DAQmxFailed(cleared)) chain.enter(api_.daqmx->clear_task(task_), "DAQmxClearTask");
  // Dropped even if both clears failed, so a later close or the destructor makes no further
  // attempt.
  task_ = nullptr;
}

}  // namespace wavegrab
