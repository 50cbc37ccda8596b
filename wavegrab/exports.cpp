// The two exports. Both bind the driver at their first call; neither lets an
// error out except as a result (LVDLLStatus) or the error report (VoltBurst).
#include "acquisition.h"
#include "driver_binding.h"
#include "error_record.h"
#include "status_text.h"
#include "wavegrab.h"

extern "C" {

void KIT_STDCALL VoltBurst(double rate, std::int32_t samplesPerChannel, double* dataToRead,
                           std::int32_t len) {
  wavegrab::ConsoleErrorReport report;
  const wavegrab::DriverBinding& driver = wavegrab::acquisition_driver();
  if (driver.status != 0) {
    // No driver, no task: the record and its report are all that happens.
    wavegrab::ErrorRecord record;
    wavegrab::fill(record, driver.status, "Wavegrab", driver.status_text);
    report.show(record);
    return;
  }
  const wavegrab::Waveform waveform =
      wavegrab::acquire(driver.api, rate, samplesPerChannel, report);
  wavegrab::copy_out(waveform, dataToRead, len);
}

std::int32_t KIT_CDECL LVDLLStatus(char* statusText, std::int32_t statusTextLen,
                                   void** runtimeModule) {
  const wavegrab::DriverBinding& driver = wavegrab::acquisition_driver();
  wavegrab::write_status_text(driver.status_text, statusText, statusTextLen);
  if (runtimeModule != nullptr) *runtimeModule = driver.module;
  return driver.status;
}

}  // extern "C"
