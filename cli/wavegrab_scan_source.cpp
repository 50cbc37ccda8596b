/*
 * Runs one acquisition through a Wavegrab handle and hands its data on as pieces. configure
 * obtains the handle and applies the option rows to it; further settings, start, read and cancel
 * then work on that same handle until close gives it up. Negative statuses count as failures, so a
 * positive warning does not stop the setup. Library texts pass through a zeroed local buffer, so a
 * call that writes none yields an empty string.
 */
#include "cli/wavegrab_scan_source.h"

#include <limits>

#include "wavegrab.h"

namespace cli {

WavegrabScanSource::~WavegrabScanSource() {
  std::string ignored;
  // Does nothing when close has already run or no handle was obtained.
  close(ignored);
}

std::int32_t set_library_settings(std::intptr_t handle, const AcquireSettings& settings,
                                  std::string& text,
                                  const std::vector<OptionRow<AcquireSettings>>& rows) {
  for (const OptionRow<AcquireSettings>& row : rows) {
    for (const LibrarySetting<AcquireSettings>& setting : row.reaches) {
      char buffer[kWavegrabTextSize] = {};
      // A row's setting without a number function is sent as text.
      const std::int32_t status =
          setting.number != nullptr
              ? WavegrabSetNumber(handle, setting.name, setting.number(settings), buffer,
                                  kWavegrabTextSize)
              : WavegrabSetText(handle, setting.name, setting.text(settings).c_str(), buffer,
                                kWavegrabTextSize);
      if (status < 0) {
        // Settings made before the refusal stay on the handle; later ones are not tried.
        text = "--" + std::string(row.rule.long_name) + " refused by " + buffer;
        return status;
      }
    }
  }
  return 0;
}

bool value_refused(std::int32_t status) { return status == WAVEGRAB_E_SETTING_RANGE; }

std::int32_t WavegrabScanSource::configure(const AcquireSettings& settings, std::string& text,
                                           const std::vector<OptionRow<AcquireSettings>>& rows) {
  const std::int32_t status = WavegrabNew(&handle_);
  if (status < 0) {
    // Zero marks that there is nothing to close. After a refused setting the handle is kept
    // instead, for close or the destructor to free.
    handle_ = 0;
    text = "WavegrabNew: no acquisition handle (status " + std::to_string(status) + ")";
    return status;
  }
  return set_library_settings(handle_, settings, text, rows);
}

std::int32_t WavegrabScanSource::set_number(const char* name, double value, std::string& text) {
  char buffer[kWavegrabTextSize] = {};
  const std::int32_t status = WavegrabSetNumber(handle_, name, value, buffer, kWavegrabTextSize);
  text = buffer;
  return status;
}

std::int32_t WavegrabScanSource::set_text(const char* name, const char* value, std::string& text) {
  char buffer[kWavegrabTextSize] = {};
  const std::int32_t status = WavegrabSetText(handle_, name, value, buffer, kWavegrabTextSize);
  text = buffer;
  return status;
}

double WavegrabScanSource::number(const char* name) const {
  double value = 0.0;
  if (WavegrabGetNumber(handle_, name, &value, nullptr, 0) < 0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value;
}

std::int32_t WavegrabScanSource::start(std::string& text) {
  char buffer[kWavegrabTextSize] = {};
  const std::int32_t status = WavegrabStart(handle_, buffer, kWavegrabTextSize);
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
  if (piece.status == WAVEGRAB_W_SAMPLES_LOST) {
    // The gap's size is in the count of samples lost so far.
    double lost = lost_;
    if (WavegrabGetNumber(handle_, "samples_lost", &lost, nullptr, 0) == 0) {
      // The library's count is a running total: with 100 lost before and 250 now, this piece
      // reports 150. If the query does not return 0, lost_ stays, and the next successful one
      // includes this gap.
      piece.lost_after = static_cast<std::int64_t>(lost - lost_);
      lost_ = lost;
    }
  }
  return piece;
}

void WavegrabScanSource::cancel() { WavegrabCancel(handle_); }

std::int32_t WavegrabScanSource::close(std::string& text) {
  if (handle_ == 0) return 0;
  char buffer[kWavegrabTextSize] = {};
  const std::int32_t status = WavegrabClose(handle_, buffer, kWavegrabTextSize);
  // Cleared whatever the status, so a second close cannot pass the old handle again.
  handle_ = 0;
  text = buffer;
  return status;
}

}  // namespace cli
