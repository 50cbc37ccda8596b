#include "voltburst/acquisition.h"

#include <algorithm>
#include <string_view>

#include "shared/texts.h"
#include "shared/volt_burst.h"

namespace voltburst {
namespace {

constexpr float64 kMinVolts = -10.0;
constexpr float64 kMaxVolts = 10.0;
constexpr uInt32 kErrorTextSize = 2048;

// Creates the task, adds the channel, configures the timing, starts and
// reads, stopping at the first step that fails. Returns the status of the
// last step made; a warning counts as success.
int32 run_steps(TaskHandle& task, float64 rate, kit::SampleArray& buffer, int32& samples_read) {
  // The buffer has room for the count asked for, a uInt32: the timing and the
  // read get exactly that count.
  const auto capacity = static_cast<uInt32>(buffer.size());
  int32 status = DAQmxCreateTask("", &task);
  if (DAQmxFailed(status)) return status;
  status =
      DAQmxCreateAIVoltageChan(task, kit::volt_burst::kPhysicalChannel, "", DAQmx_Val_Cfg_Default,
                               kMinVolts, kMaxVolts, DAQmx_Val_Volts, nullptr);
  if (DAQmxFailed(status)) return status;
  status = DAQmxCfgSampClkTiming(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps,
                                 uInt64{capacity});
  if (DAQmxFailed(status)) return status;
  status = DAQmxStartTask(task);
  if (DAQmxFailed(status)) return status;
  return DAQmxReadAnalogF64(task, DAQmx_Val_Auto, kit::volt_burst::kReadTimeoutSeconds,
                            DAQmx_Val_GroupByChannel, buffer.data(), capacity, &samples_read,
                            nullptr);
}

// The driver's text up to its NUL, and never past the buffer should the NUL be missing.
std::string_view text_in(const char (&text)[kErrorTextSize]) {
  return std::string_view(text, std::find(text, text + kErrorTextSize, '\0') - text);
}

}  // namespace

void acquire_and_report(console::ConsoleWriter& out, float64 rate, kit::SampleArray& buffer) {
  TaskHandle task = nullptr;
  int32 samples_read = 0;
  char error_text[kErrorTextSize] = {};

  const int32 status = run_steps(task, rate, buffer, samples_read);
  if (DAQmxFailed(status)) {
    // Fetched before stop and clear, which would replace the account of the failure.
    DAQmxGetExtendedErrorInfo(error_text, kErrorTextSize);
  } else {
    out.line_end();
    out.write(kit::text::kAcquiredBefore);
    out.write_integer(samples_read);
    out.write(kit::text::kAcquiredAfter);
    out.line_end();
  }

  // Whichever step failed, a task that exists is stopped and cleared.
  if (task != nullptr) {
    DAQmxStopTask(task);
    DAQmxClearTask(task);
  }

  if (DAQmxFailed(status)) {
    out.line_end();
    out.write(kit::text::kDaqmxError);
    out.write(text_in(error_text));
    out.line_end();
  }
}

}  // namespace voltburst
