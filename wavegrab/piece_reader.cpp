#include "wavegrab/piece_reader.h"

#include <algorithm>
#include <cmath>

#include "wavegrab/kit_codes.h"
#include "wavegrab/monotonic_clock.h"

namespace wavegrab {

namespace {

// The driver's status for a read whose samples were not all there in time.
constexpr int32 kReadTimedOut = -200284;
constexpr float64 kWaitForever = -1.0;  // the driver's DAQmx_Val_WaitInfinitely
constexpr double kPieceSeconds = 0.1;

float64 read_timeout(double wait_seconds, double started, int32 scans, float64 rate) {
  if (!(wait_seconds >= 0.0) || std::isinf(wait_seconds)) return kWaitForever;
  const double spent = std::max(monotonic_seconds() - started, scans / rate);
  return std::max(wait_seconds - spent, 0.0);
}

}  // namespace

int32 piece_scans(float64 rate, int32 remaining) {
  const double scans = std::floor(rate * kPieceSeconds);
  if (!(scans >= 1.0)) return std::min<int32>(1, remaining);
  return scans >= remaining ? remaining : static_cast<int32>(scans);
}

PiecesRead read_pieces(const PieceSource& source, const PieceLayout& layout, int32 scans,
                       double wait_seconds, bool time_out_enters, AcquisitionWatch& watch,
                       StepChain& chain) {
  const double started = monotonic_seconds();
  const int32 before = watch.samples_per_channel.load();
  PiecesRead read;
  while (read.scans < scans && !read.ended) {
    if (watch.cancelled.load()) {
      chain.enter_own(kCancelled, "the acquisition was cancelled");
      read.ended = true;
      break;
    }
    const int32 wanted = piece_scans(source.rate, scans - read.scans);
    int32 delivered = 0;
    const int32 status = source.api->daqmx->read_analog_f64(
        source.task, wanted, read_timeout(wait_seconds, started, read.scans, source.rate),
        layout.fill_mode(), layout.destination(read.scans),
        static_cast<uInt32>(wanted) * static_cast<uInt32>(source.channels), &delivered, nullptr);
    // A count beyond the piece would be a driver fault and is not trusted.
    delivered = std::clamp<int32>(delivered, 0, wanted);
    layout.place(read.scans, delivered);
    read.scans += delivered;
    watch.samples_per_channel.store(before + read.scans);
    if (status == kReadTimedOut) {
      read.timed_out = true;
      if (time_out_enters) chain.enter(status, "DAQmxReadAnalogF64");
      break;
    }
    chain.enter(status, "DAQmxReadAnalogF64");
    // A read that ends without an error and without a sample would be read
    // again for ever.
    read.ended = DAQmxFailed(status) || delivered == 0;
  }
  return read;
}

}  // namespace wavegrab
