// The scans of one acquisition through Wavegrab's piece-by-piece exports:
// a handle from WavegrabNew, WavegrabOpen with the settings, WavegrabRead
// for each piece, WavegrabCancel to stop and WavegrabClose at the end.
#pragma once

#include <cstdint>
#include <string>

#include "cli/command_options.h"
#include "cli/scan_source.h"
#include "shared/pinned.h"

namespace cli {

class WavegrabScanSource : public ScanSource, private kit::Pinned {
 public:
  WavegrabScanSource() = default;
  ~WavegrabScanSource() override;

  // Creates, configures and starts the task: 0 or a warning, or an error
  // with "operation: driver text" in `text`.
  std::int32_t open(const AcquireSettings& settings, std::string& text);
  Piece read(double wait_seconds, double* data, std::int32_t capacity) override;
  void cancel() override;
  // Stops and clears the task and frees the handle.
  std::int32_t close(std::string& text);

 private:
  std::intptr_t handle_ = 0;
};

// Room for a text from Wavegrab: the driver's texts are several lines long.
inline constexpr std::int32_t kWavegrabTextSize = 4096;

}  // namespace cli
