// Where an acquisition's scans come from, piece by piece: Wavegrab's opened
// acquisition in the program (wavegrab_scan_source.h), a script in the tests.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

struct Piece {
  std::int32_t status = 0;      // 0 success, above 0 a warning, below 0 an error
  std::int32_t scans = 0;       // whole scans delivered
  bool finished = false;        // the run has ended: all read, an error or a cancel
  std::string text;             // "operation: driver text" of a non-zero status
  std::int64_t lost_after = 0;  // scans lost just after these: a gap
};

class ScanSource {
 public:
  virtual ~ScanSource() = default;
  // The next scans, interleaved (scan s, channel c at s * channels + c), at
  // most `capacity` values' worth, returning within about `wait_seconds`
  // with what arrived.
  virtual Piece read(double wait_seconds, double* data, std::int32_t capacity) = 0;
  // Ends the run soon; the scans that arrived are still read.
  virtual void cancel() = 0;
};

}  // namespace cli
