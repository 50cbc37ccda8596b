// voltkit point: one reading through Pointread's AI_OnePointStatus.
#include <cstdint>
#include <string>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/output_file.h"
#include "cli/pointread_library.h"
#include "cli/text_parts.h"
#include "shared/number_text.h"

namespace cli {

namespace {

constexpr std::int32_t kStepSize = 64;

}  // namespace

int run_point(const PointSettings& settings, TextSink& errors) {
  // Must outlive the call below, since its destructor closes the library that the function pointer
  // leads into.
  const PointreadLibrary pointread;
  if (pointread.one_point_status() == nullptr) {
    report(errors, pointread.problem());
    return kExitFailure;
  }
  double voltage = 0.0;
  std::int32_t driver_status = 0;
  // Zeroed, so that the failure message reads a terminated, empty text if the call writes nothing
  // here.
  char step[kStepSize] = {};
  if (pointread.one_point_status()(settings.card, settings.channel, &voltage, &driver_status, step,
                                   kStepSize) != 1) {
    report(errors, std::string(step) + " failed with status " + std::to_string(driver_status));
    return kExitFailure;
  }
  OutputFile out("");
  out.write_text(kit::shortest_text(voltage) + "\n");
  // The text waits in OutputFile's buffer until close() flushes it, so a failed write to standard
  // output shows only here.
  if (!out.close()) {
    report(errors, out.problem());
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace cli
