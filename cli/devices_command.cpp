// voltkit devices: Wavegrab's device list, one line per device.
#include <cstdint>
#include <string>

#include "cli/commands.h"
#include "cli/device_lines.h"
#include "cli/exit_status.h"
#include "cli/output_file.h"
#include "cli/text_parts.h"
#include "cli/wavegrab_scan_source.h"
#include "wavegrab.h"

namespace cli {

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

}  // namespace cli
