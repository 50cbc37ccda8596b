// voltkit devices: Wavegrab's device list, one line per device.
#include <cstdint>
#include <string>

#include "voltkit/commands.h"
#include "voltkit/device_lines.h"
#include "voltkit/exit_status.h"
#include "voltkit/output_file.h"
#include "voltkit/text_parts.h"
#include "voltkit/wavegrab_scan_source.h"
#include "wavegrab.h"

namespace voltkit {

namespace {

// The list may grow between the size query and the fetch: a few tries.
constexpr int kTries = 3;

}  // namespace

int run_devices(TextSink& errors) {
  char text[kWavegrabTextSize] = {};
  std::string list;
  std::int32_t status = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::int32_t size = WavegrabListDevices(nullptr, 0, text, kWavegrabTextSize);
    if (size <= 0) {
      status = size;
      break;
    }
    list.assign(static_cast<std::size_t>(size), '\0');
    status = WavegrabListDevices(&list[0], size, text, kWavegrabTextSize);
    if (status != WAVEGRAB_E_CAPACITY) break;
  }
  if (status < 0) {
    report(errors, text);
    return kExitFailure;
  }
  list.resize(list.find('\0'));
  const std::string lines = device_lines(list);
  if (lines.empty()) report(errors, "the driver knows no devices");
  OutputFile out("");
  out.write_text(lines);
  if (!out.close()) {
    report(errors, out.problem());
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace voltkit
