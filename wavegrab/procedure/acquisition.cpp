#include "wavegrab/procedure/acquisition.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "shared/volt_burst.h"
#include "wavegrab/procedure/error_record.h"
#include "wavegrab/procedure/kit_codes.h"
#include "wavegrab/procedure/step_chain.h"

namespace wavegrab {

namespace {

constexpr float64 kMinVolts = -5.0;
constexpr float64 kMaxVolts = 5.0;

void create_channel(const DaqmxApi& daqmx, StepChain& chain, TaskHandle& task) {
  chain.enter(daqmx.create_task("", &task), "DAQmxCreateTask");
  if (chain.failed()) return;
  chain.enter(daqmx.create_ai_voltage_chan(task, kit::volt_burst::kPhysicalChannel, "",
                                           DAQmx_Val_Cfg_Default, kMinVolts, kMaxVolts,
                                           DAQmx_Val_Volts, nullptr),
              "DAQmxCreateAIVoltageChan");
}

void configure_timing(const DaqmxApi& daqmx, StepChain& chain, TaskHandle task, float64 rate,
                      int32 samples_per_channel) {
  // A negative count is sign-extended, so the driver sees a count far beyond
  // any device's and refuses it itself; the procedure tests no input.
  const auto count = static_cast<uInt64>(static_cast<std::int64_t>(samples_per_channel));
  chain.enter(
      daqmx.cfg_samp_clk_timing(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, count),
      "DAQmxCfgSampClkTiming");
}

Waveform read_all(const DaqmxApi& daqmx, StepChain& chain, TaskHandle task,
                  int32 samples_per_channel, SampleAllocator allocate) {
  const auto capacity = static_cast<uInt32>(std::max<int32>(samples_per_channel, 0));
  Waveform waveform;
  waveform.values = allocate(capacity);
  if (waveform.values == nullptr) {
    char description[96];
    std::snprintf(description, sizeof description, "no memory for an output array of %lu samples",
                  static_cast<unsigned long>(capacity));
    chain.enter_own(kOutOfMemory, description);
    return waveform;
  }
  int32 samples_read = 0;
  chain.enter(daqmx.read_analog_f64(task, DAQmx_Val_Auto, kit::volt_burst::kReadTimeoutSeconds,
                                    DAQmx_Val_GroupByChannel, waveform.values.get(), capacity,
                                    &samples_read, nullptr),
              "DAQmxReadAnalogF64");
  // What the driver delivered, also after a time-out; a count beyond the
  // buffer would be a driver fault and is not trusted.
  waveform.count = std::clamp<int32>(samples_read, 0, static_cast<int32>(capacity));
  return waveform;
}

}  // namespace

Acquisition acquire(const DaqmxApi& daqmx, float64 rate, int32 samples_per_channel,
                    ErrorReport& report, SampleAllocator allocate) {
  StepChain chain(daqmx.get_extended_error_info);
  TaskHandle task = nullptr;
  Waveform waveform;

  create_channel(daqmx, chain, task);
  if (!chain.failed()) configure_timing(daqmx, chain, task, rate, samples_per_channel);
  if (!chain.failed()) waveform = read_all(daqmx, chain, task, samples_per_channel, allocate);
  // Whatever the record holds, a task that exists is cleared.
  if (task != nullptr) chain.enter(daqmx.clear_task(task), "DAQmxClearTask");
  if (chain.failed()) report.show(chain.record());
  return {std::move(waveform), chain.record()};
}

}  // namespace wavegrab
