#include "standins/nicaiu/continuous_reads.h"

#include <algorithm>
#include <string>
#include <utility>

#include "shared/platform/monotonic_clock.h"
#include "standins/nicaiu/continuous.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/pacing.h"

namespace nisim {

namespace {

// A continuous task's unread samples were overwritten: by a backlog beyond
// the buffer, or as NISIM_OVERFLOW_AFTER scripts it.
Status overwritten(const Task& task, std::uint64_t acquired, std::uint64_t read,
                   const ScriptedOverflow* scripted) {
  Status s(kErrSamplesNoLongerAvailable);
  s.explain(
       "Read the samples more often, or give the task a larger buffer with "
       "DAQmxCfgInputBuffer.")
      .field("Buffer Size Per Channel", std::to_string(task.buffer))
      .field("Samples Acquired Per Channel", std::to_string(acquired))
      .field("Samples Per Channel Already Read", std::to_string(read));
  if (scripted != nullptr) s.field("Scripted By", "NISIM_OVERFLOW_AFTER=" + scripted->text);
  return for_task(std::move(s), task);
}

// What a read of a running continuous task takes and meets.
struct ContinuousRead {
  Status status;
  bool interrupted = false;        // a stop or clear ended its wait: nothing to deliver
  std::uint64_t to = 0;            // it delivers the run's samples [position, to)
  double stall_seconds = 0.0;      // then returns this much later
  const char* scripted = nullptr;  // the variable of the scripted fault it met
};

// With the lock held: where the read ends and why. In virtual time the clock
// counts a piece first for a read of all available samples, and the samples
// read for a read of a count; in real time a read of a count waits for them
// or for the sample of a fault that ends it, within the time-out.
ContinuousRead take_continuous(standin::HoldAndWait& lock, const Settings& settings, Table& t,
                               const void* handle, std::int32_t samples_per_channel, double timeout,
                               std::uint32_t array_size) {
  Task* task = find_task(t, handle);
  const bool all = samples_per_channel == kValAuto;
  ContinuousRead read;
  read.to = task->position;
  if (task->virtual_run && all) {
    task->virtual_clock += static_cast<double>(virtual_piece(task->rate));
  }
  const std::uint64_t acquired = samples_acquired(*task);
  if (task->overflowed || acquired - task->position > task->buffer) {
    task->overflowed = true;
    read.status = overwritten(*task, acquired, task->position, nullptr);
    return read;
  }
  std::uint64_t to =
      all ? clock_count(*task) : task->position + static_cast<std::uint64_t>(samples_per_channel);
  if (settings.short_read) to = std::min(to, task->position + *settings.short_read);
  // A read's count is an int32.
  if (all) to = std::min(to, task->position + kMaxFiniteSamples);
  read.status = fits_array(*task, to - task->position, array_size);
  if (read.status.failed()) {
    read.status = for_task(std::move(read.status), *task);
    return read;
  }
  FaultAhead fault = fault_in(task->scripted, task->first, task->position, to);
  if (!task->virtual_run && !all) {
    const bool ends_read = fault.kind == FaultKind::kUnplug || fault.kind == FaultKind::kOverflow;
    const std::uint64_t awaited = ends_read ? fault.at + 1 : to;
    const ReadPlan plan = plan_read(kit::monotonic_seconds() - task->started, task->rate,
                                    task->position, awaited, timeout < 0.0 ? -1.0 : timeout);
    read.status = sleep_in_read(lock, t, handle, plan.wait_seconds);
    if (read.status.failed()) {
      read.interrupted = true;
      return read;
    }
    task = find_task(t, handle);
    if (plan.timed_out) {
      read.to = plan.end;
      read.status = samples_not_yet_there(timeout, task->rate, to - task->position,
                                          plan.end - task->position, task->name);
      return read;
    }
  }
  read.to = to;
  switch (fault.kind) {
    case FaultKind::kUnplug:
      read.to = fault.at;
      read.scripted = "NISIM_UNPLUG_AFTER";
      read.status = device_lost(*task);
      break;
    case FaultKind::kOverflow:
      read.to = fault.at;
      read.scripted = "NISIM_OVERFLOW_AFTER";
      task->frozen = fault.at + task->scripted.overflow->lost;
      task->overflowed = true;
      read.status = overwritten(*task, *task->frozen, fault.at, &*task->scripted.overflow);
      break;
    case FaultKind::kStall:
      read.scripted = "NISIM_STALL_AFTER";
      read.stall_seconds = task->scripted.stall->seconds;
      break;
    case FaultKind::kNone:
      break;
  }
  if (task->virtual_run && !all) {
    task->virtual_clock += static_cast<double>(read.to - task->position);
  }
  return read;
}

}  // namespace

ReadResult read_continuous(standin::HoldAndWait& lock, const Settings& settings, Table& t,
                           const void* handle, std::int32_t samples_per_channel, double timeout,
                           std::uint32_t fill_mode, double* array, std::uint32_t array_size) {
  ContinuousRead read =
      take_continuous(lock, settings, t, handle, samples_per_channel, timeout, array_size);
  if (read.interrupted) return {std::move(read.status)};
  if (read.stall_seconds > 0.0) {
    Task* task = find_task(t, handle);
    if (task->virtual_run) {
      task->virtual_clock += read.stall_seconds * task->rate;
    } else {
      Status s = sleep_in_read(lock, t, handle, read.stall_seconds);
      if (s.failed()) return {std::move(s)};
    }
  }
  const std::uint64_t from = find_task(t, handle)->position;
  ReadResult result;
  result.samples_per_channel =
      static_cast<std::int32_t>(deliver(lock, t, handle, from, read.to, fill_mode, array));
  result.status = std::move(read.status);
  result.scripted = read.scripted;
  Task* task = find_task(t, handle);
  if (result.status.code == kErrTransferAborted && task != nullptr) {
    end_run(*task);
    task->unplugged = true;
  }
  return result;
}

}  // namespace nisim
