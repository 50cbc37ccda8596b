// The three exports. VoltBurst and LVDLLStatus bind the driver at their
// first call; none lets an error out except as a result (LVDLLStatus,
// VoltBurstResult) or the error report (VoltBurst).
#include "shared/caller_text.h"
#include "wavegrab.h"
#include "wavegrab/procedure/acquisition.h"
#include "wavegrab/procedure/driver_binding.h"
#include "wavegrab/procedure/error_record.h"
#include "wavegrab/procedure/thread_result.h"

extern "C" {

void WAVEGRAB_STDCALL VoltBurst(double rate, int32_t samplesPerChannel, double* dataToRead,
                                int32_t len) {
  wavegrab::ConsoleErrorReport report;
  const wavegrab::DriverBinding& driver = wavegrab::acquisition_driver();
  if (driver.status != 0) {
    // No driver, no task: the record and its report are all that happens.
    wavegrab::ErrorRecord record;
    wavegrab::fill(record, driver.status, "Wavegrab", driver.status_text);
    wavegrab::keep_thread_result(record);
    report.show(record);
    return;
  }
  const wavegrab::Acquisition acquisition =
      wavegrab::acquire(driver.api, rate, samplesPerChannel, report);
  wavegrab::keep_thread_result(acquisition.record);
  wavegrab::copy_out(acquisition.waveform, dataToRead, len);
}

int32_t WAVEGRAB_CDECL LVDLLStatus(char* statusText, int32_t statusTextLen, void** runtimeModule) {
  const wavegrab::DriverBinding& driver = wavegrab::acquisition_driver();
  kit::write_caller_text(driver.status_text, statusText, statusTextLen);
  if (runtimeModule != nullptr) *runtimeModule = driver.module;
  return driver.status;
}

int32_t WAVEGRAB_CDECL VoltBurstResult(char* source, int32_t sourceLen) {
  const wavegrab::ErrorRecord& record = wavegrab::thread_result();
  kit::write_caller_text(record.source, source, sourceLen);
  return record.code;
}

}  // extern "C"
