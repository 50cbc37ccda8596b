// The scans of one acquisition through Wavegrab's piece-by-piece exports:
// a handle from WavegrabNew, its settings set by name as the options'
// rows reach them, WavegrabStart, WavegrabRead for each piece,
// WavegrabCancel to stop and WavegrabClose at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/scan_source.h"
#include "shared/pinned.h"

namespace cli {

// Sets on `handle` each library setting that an option of `rows` (a
// command's) reaches, in the rows' order: 0, or the first refusal with
// "--option refused by <the library's reason>" in `text`.
std::int32_t set_library_settings(
    std::intptr_t handle, const AcquireSettings& settings, std::string& text,
    const std::vector<OptionRow<AcquireSettings>>& rows = acquire_rows());

// Whether a refusal of set_library_settings is for the value itself (a
// usage fault, as a value the options refuse is), not the library's own
// failure.
bool value_refused(std::int32_t status);

class WavegrabScanSource : public ScanSource, private kit::Pinned {
 public:
  WavegrabScanSource() = default;
  ~WavegrabScanSource() override;

  // A handle with the settings that `rows` reach, no driver called yet: 0,
  // or an error with its text (set_library_settings).
  std::int32_t configure(const AcquireSettings& settings, std::string& text,
                         const std::vector<OptionRow<AcquireSettings>>& rows = acquire_rows());
  // A setting of the command's own choosing, no option's, before the
  // start: 0 or an error with the library's text.
  std::int32_t set_number(const char* name, double value, std::string& text);
  std::int32_t set_text(const char* name, const char* value, std::string& text);
  // A number setting's value (a read-only one: what the run reports); NaN
  // when the library refuses it.
  double number(const char* name) const;
  // Creates, configures and starts the task: 0 or a warning, or an error
  // with "operation: driver text" in `text`.
  std::int32_t start(std::string& text);
  Piece read(double wait_seconds, double* data, std::int32_t capacity) override;
  void cancel() override;
  // Stops and clears the task and frees the handle.
  std::int32_t close(std::string& text);

 private:
  std::intptr_t handle_ = 0;
  double lost_ = 0.0;  // samples per channel lost, as last read
};

// Room for a text from Wavegrab: the driver's texts are several lines long.
inline constexpr std::int32_t kWavegrabTextSize = 4096;

}  // namespace cli
