// The rules of a continuous task's run as pure functions, so they can be
// tested without a clock: the buffer it gets, the piece a read of all
// available samples lets pass in virtual time, and where its scripted faults
// (settings.h) stop the device or a read. A run's samples are numbered from
// the task's creation: `first` is the number of the run's sample 0, and the
// counts below are the run's own (from 0 at its start).
#pragma once

#include <cstdint>
#include <optional>

#include "standins/nicaiu/settings.h"

namespace nisim {

// The buffer per channel without DAQmxCfgInputBuffer: by the rate, up to
// 100 S/s 1,000 samples, up to 10,000 S/s 10,000, up to 1,000,000 S/s
// 100,000, above 1,000,000; the timing call's count when that is larger.
std::uint64_t default_buffer(double rate, std::uint64_t samples_per_channel);

// What a read of all available samples lets the clock count first in virtual
// time: 0.1 s of samples, floor(rate / 10), and at least one.
std::uint64_t virtual_piece(double rate);

// The scripted fault a read meets first.
enum class FaultKind { kNone, kUnplug, kOverflow, kStall };
struct FaultAhead {
  FaultKind kind = FaultKind::kNone;
  std::uint64_t at = 0;  // the run's count of the sample it comes at
};

// The run's count at which the device acquires no more: the unplug's sample,
// the end of the scripted overflow's lost samples; none without either in
// the run (faults behind `first` are past).
std::optional<std::uint64_t> device_stop(const ScriptedFaults& faults, std::uint64_t first);

// The fault a read of samples [from, to) of the run meets: the unplug or the
// overflow whose sample is in it (the earlier one, the unplug on a tie),
// else the stall whose sample is in it, else none.
FaultAhead fault_in(const ScriptedFaults& faults, std::uint64_t first, std::uint64_t from,
                    std::uint64_t to);

}  // namespace nisim
