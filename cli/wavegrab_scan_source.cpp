#include "cli/wavegrab_scan_source.h"

#include "wavegrab.h"

namespace cli {

WavegrabScanSource::~WavegrabScanSource() {
  std::string ignored;
  close(ignored);
}

std::int32_t WavegrabScanSource::open(const AcquireSettings& settings, std::string& text) {
  char buffer[kWavegrabTextSize] = {};
  std::int32_t status = WavegrabNew(&handle_);
  if (status < 0) {
    handle_ = 0;
    text = "WavegrabNew: no acquisition handle (status " + std::to_string(status) + ")";
    return status;
  }
  status =
      WavegrabOpen(handle_, settings.channels.c_str(), settings.terminal, settings.min_volts,
                   settings.max_volts, settings.rate, settings.samples, buffer, kWavegrabTextSize);
  text = buffer;
  return status;
}

Piece WavegrabScanSource::read(double wait_seconds, double* data, std::int32_t capacity) {
  char buffer[kWavegrabTextSize] = {};
  Piece piece;
  std::int32_t finished = 0;
  piece.status = WavegrabRead(handle_, wait_seconds, data, capacity, &piece.scans, &finished,
                              buffer, kWavegrabTextSize);
  piece.finished = finished != 0;
  piece.text = buffer;
  return piece;
}

void WavegrabScanSource::cancel() { WavegrabCancel(handle_); }

std::int32_t WavegrabScanSource::close(std::string& text) {
  if (handle_ == 0) return 0;
  char buffer[kWavegrabTextSize] = {};
  const std::int32_t status = WavegrabClose(handle_, buffer, kWavegrabTextSize);
  handle_ = 0;
  text = buffer;
  return status;
}

}  // namespace cli
