#include "standins/nicaiu/continuous.h"

#include <algorithm>
#include <cmath>

namespace nisim {

std::uint64_t default_buffer(double rate, std::uint64_t samples_per_channel) {
  std::uint64_t by_rate = 1000000;
  if (rate <= 100.0) {
    by_rate = 1000;
  } else if (rate <= 10000.0) {
    by_rate = 10000;
  } else if (rate <= 1000000.0) {
    by_rate = 100000;
  }
  return std::max(by_rate, samples_per_channel);
}

std::uint64_t virtual_piece(double rate) {
  const double piece = std::floor(rate / 10.0);
  return piece < 1.0 ? 1 : static_cast<std::uint64_t>(piece);
}

namespace {

// The run's count of a fault's sample, when the run has not passed it.
std::optional<std::uint64_t> in_run(std::uint64_t after, std::uint64_t first) {
  if (after < first) return std::nullopt;
  return after - first;
}

}  // namespace

std::optional<std::uint64_t> device_stop(const ScriptedFaults& faults, std::uint64_t first) {
  std::optional<std::uint64_t> stop;
  const auto take = [&stop](std::optional<std::uint64_t> at) {
    if (at && (!stop || *at < *stop)) stop = at;
  };
  if (faults.unplug) take(in_run(faults.unplug->after, first));
  if (faults.overflow) {
    if (const auto at = in_run(faults.overflow->after, first)) take(*at + faults.overflow->lost);
  }
  return stop;
}

FaultAhead fault_in(const ScriptedFaults& faults, std::uint64_t first, std::uint64_t from,
                    std::uint64_t to) {
  const auto within = [&](std::uint64_t after) {
    const auto at = in_run(after, first);
    return at && *at >= from && *at < to ? at : std::nullopt;
  };
  FaultAhead ahead;
  if (faults.unplug) {
    if (const auto at = within(faults.unplug->after)) ahead = {FaultKind::kUnplug, *at};
  }
  if (faults.overflow) {
    const auto at = within(faults.overflow->after);
    if (at && (ahead.kind == FaultKind::kNone || *at < ahead.at)) {
      ahead = {FaultKind::kOverflow, *at};
    }
  }
  if (ahead.kind == FaultKind::kNone && faults.stall) {
    if (const auto at = within(faults.stall->after)) ahead = {FaultKind::kStall, *at};
  }
  return ahead;
}

}  // namespace nisim
