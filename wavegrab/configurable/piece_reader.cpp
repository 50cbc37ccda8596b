#include "wavegrab/configurable/piece_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "shared/number_text.h"
#include "shared/platform/monotonic_clock.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

constexpr char kRead[] = "DAQmxReadAnalogF64";
// The driver's status for a read whose samples were not all there in time.
constexpr int32 kReadTimedOut = -200284;
constexpr float64 kWaitForever = -1.0;  // the driver's DAQmx_Val_WaitInfinitely
constexpr double kPieceSeconds = 0.1;

bool limited(double wait_seconds) { return wait_seconds >= 0.0 && !std::isinf(wait_seconds); }

float64 read_timeout(double wait_seconds, double started, int32 scans, float64 rate) {
  if (!limited(wait_seconds)) return kWaitForever;
  const double spent = std::max(kit::monotonic_seconds() - started, scans / rate);
  return std::max(wait_seconds - spent, 0.0);
}

// The driver's text of a time-out describes the last piece's wait; the
// run's time-out is told with the run's count.
void enter_time_out(StepChain& chain, int32 status, double wait_seconds, int32 read, int32 of) {
  char text[160];
  std::snprintf(text, sizeof text,
                "the acquisition timed out after %s s (%ld of %ld samples per channel read)",
                kit::shortest_text(wait_seconds).c_str(), static_cast<long>(read),
                static_cast<long>(of));
  chain.enter_described(status, kRead, text);
}

// A read that succeeds without a sample ends the run: read again, it might
// come back empty for ever.
void enter_no_samples(StepChain& chain, std::uint64_t read, int32 of) {
  const std::string counted =
      of > 0 ? std::to_string(read) + " of " + std::to_string(of) : std::to_string(read);
  const std::string text =
      "the driver reported success but delivered no samples (" + counted + " per channel read)";
  chain.enter_described(kNoSamples, kRead, text.c_str());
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
  const double started = kit::monotonic_seconds();
  const std::uint64_t before = watch.samples_read.load();
  PiecesRead read;
  while (read.scans < scans && !read.ended) {
    if (watch.cancelled.load()) {
      chain.enter_own(kCancelled, "the acquisition was cancelled");
      read.ended = true;
      break;
    }
    const int32 wanted = piece_scans(source.rate, scans - read.scans);
    int32 delivered = 0;
    float64 timeout = read_timeout(wait_seconds, started, read.scans, source.rate);
    if (source.continuous != nullptr) timeout = source.continuous->next_wait(timeout);
    const int32 status = source.api->daqmx->read_analog_f64(
        source.task, wanted, timeout, layout.fill_mode(), layout.destination(read.scans),
        static_cast<uInt32>(wanted) * static_cast<uInt32>(source.channels), &delivered, nullptr);
    // A count beyond the piece would be a driver fault and is not trusted.
    delivered = std::clamp<int32>(delivered, 0, wanted);
    layout.place(read.scans, delivered);
    read.scans += delivered;
    const std::uint64_t run_read = before + static_cast<std::uint64_t>(read.scans);
    watch.samples_read.store(run_read);
    if (source.continuous != nullptr) {
      const auto outcome =
          source.continuous->after_read(*source.api, source.task, status, delivered, watch, chain);
      if (outcome == ContinuousReads::Outcome::kReadOn) continue;
      read.gap = outcome == ContinuousReads::Outcome::kGap;
      read.ended = outcome == ContinuousReads::Outcome::kEnded;
      if (read.gap || read.ended) break;
    }
    // A time-out the driver gives when it was told to wait for ever is its
    // own failure, told with its own text below.
    if (status == kReadTimedOut && limited(wait_seconds)) {
      read.timed_out = true;
      if (time_out_enters) {
        enter_time_out(chain, status, wait_seconds, static_cast<int32>(run_read),
                       source.samples_per_channel);
      }
      break;
    }
    chain.enter(status, kRead);
    if (!DAQmxFailed(status) && delivered == 0) {
      enter_no_samples(chain, run_read, source.samples_per_channel);
    }
    read.ended = DAQmxFailed(status) || delivered == 0;
  }
  return read;
}

}  // namespace wavegrab
