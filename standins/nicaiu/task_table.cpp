#include "standins/nicaiu/task_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "shared/number_text.h"
#include "shared/platform/monotonic_clock.h"
#include "standins/common/life_cycle.h"
#include "standins/nicaiu/continuous.h"
#include "standins/nicaiu/fill.h"
#include "standins/nicaiu/handles.h"

namespace nisim {

namespace {

Table* g_table = nullptr;  // from the first call to teardown

// A count of samples the clock reached, saturated.
std::uint64_t whole_samples(double counted) {
  if (!(counted > 0.0)) return 0;
  if (counted >= 0x1p64) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(counted);
}

// Waits until `seconds` after `from`, or until the read's task is stopped or
// cleared or the simulation closes; false in those cases.
bool wait_for_samples(standin::HoldAndWait& hold, Table& t, std::uint64_t serial, std::uint64_t run,
                      double from, double seconds) {
  const auto still_running = [&] {
    const auto it = t.tasks.find(serial);
    return !standin::closing() && it != t.tasks.end() && it->second.run == run;
  };
  constexpr double kLongestWait = 3600.0;  // one wait of the lock's condition at most
  for (;;) {
    if (!still_running()) return false;
    const double left = seconds - (kit::monotonic_seconds() - from);
    if (left <= 0.0) return true;
    standin::wait_for(hold, std::min(left, kLongestWait));
  }
}

}  // namespace

// With the module's lock held.
Table& table() {
  if (g_table == nullptr) g_table = new Table();
  return *g_table;
}

Task* find_task(Table& t, const void* handle) {
  const auto it = t.tasks.find(serial_of(handle));
  return it == t.tasks.end() ? nullptr : &it->second;
}

Status invalid_task(const void* handle) {
  return Status(kErrInvalidTask).field("Task Handle", handle_name(handle));
}

// What every call on a task returns once its device was unplugged.
Status device_lost(const Task& task) {
  return Status(kErrTransferAborted)
      .explain("The device was unplugged during the task; create the task again to go on.")
      .field("Device", task.channels.front().physical.device)
      .field("Scripted By", "NISIM_UNPLUG_AFTER=" + task.scripted.unplug->text)
      .field("Task Name", task.name);
}

// The task a call names: -200088 for none, -50405 once its device is gone.
Status usable_task(Table& t, const void* handle, Task*& task) {
  task = find_task(t, handle);
  if (task == nullptr) return invalid_task(handle);
  if (task->unplugged) return device_lost(*task);
  return Status();
}

Status null_pointer(const char* parameter) {
  return Status(kErrNullPtr).field("Parameter", parameter);
}

Status for_task(Status s, const Task& task) {
  if (s.code != 0) s.field("Task Name", task.name);
  return s;
}

// The samples per channel the run's clock has counted, past a device stop too.
std::uint64_t clock_count(const Task& task) {
  if (task.continuous && task.virtual_run) return whole_samples(task.virtual_clock);
  const double elapsed =
      task.virtual_run ? task.virtual_elapsed : kit::monotonic_seconds() - task.started;
  return whole_samples(std::floor(elapsed * task.rate));
}

// The samples per channel the running task has acquired.
std::uint64_t samples_acquired(const Task& task) {
  if (task.frozen) return *task.frozen;
  const std::uint64_t counted = clock_count(task);
  if (!task.continuous) return std::min(counted, task.samples_per_channel);
  const auto stop = device_stop(task.scripted, task.first);
  return stop ? std::min(counted, *stop) : counted;
}

void begin_run(const Settings& settings, Task& task, bool by_read) {
  task.running = true;
  task.auto_started = by_read;
  ++task.run;
  task.virtual_run = settings.virtual_time;
  task.started = kit::monotonic_seconds();
  task.virtual_elapsed = 0.0;
  task.position = 0;
  task.first = task.continuous ? task.next_first : 0;
  task.buffer =
      task.buffer_asked ? *task.buffer_asked : default_buffer(task.rate, task.samples_per_channel);
  task.virtual_clock = 0.0;
  task.frozen.reset();
  task.overflowed = false;
}

void end_run(Task& task) {
  if (!task.running) return;
  task.last_total = samples_acquired(task);
  task.next_first = task.first + task.last_total;
  task.running = false;
  task.auto_started = false;
  ++task.run;
  standin::notify_all();  // a read of the task may be waiting
}

// Whether the caller's array holds `samples` per channel of every channel.
Status fits_array(const Task& task, std::uint64_t samples, std::uint32_t array_size) {
  const std::uint64_t required = samples * task.channels.size();
  if (required > array_size) {
    return Status(kErrReadBufferTooSmall)
        .field("Buffer Size in Samples", std::to_string(array_size))
        .field("Required Buffer Size in Samples", std::to_string(required));
  }
  return Status();
}

// The read sleeps in real time; a stop or clear meanwhile ends it.
Status sleep_in_read(standin::HoldAndWait& lock, Table& t, const void* handle, double seconds) {
  Task* task = find_task(t, handle);
  if (seconds <= 0.0) return Status();
  task->reading = true;
  const bool went_on =
      wait_for_samples(lock, t, serial_of(handle), task->run, kit::monotonic_seconds(), seconds);
  task = find_task(t, handle);
  if (task == nullptr) {
    return invalid_task(handle).explain("The task was cleared while the read waited.");
  }
  task->reading = false;
  if (!went_on) {
    return for_task(Status(kErrFiniteAcqStopped)
                        .explain("The task was stopped while the read waited for its samples."),
                    *task);
  }
  return Status();
}

// Writes the run's samples [position, end) of every channel into the
// caller's array without holding the lock, then ends a run the read started.
// The samples per channel delivered.
std::uint64_t deliver(standin::HoldAndWait& lock, Table& t, const void* handle,
                      std::uint64_t position, std::uint64_t end, std::uint32_t fill_mode,
                      double* array) {
  Task* task = find_task(t, handle);
  std::vector<FillChannel> fill;
  fill.reserve(task->channels.size());
  for (const Channel& c : task->channels) fill.push_back({c.physical.index, c.range});
  const double rate = task->rate;
  const std::uint64_t run = task->run;
  const std::uint64_t first = task->first;
  task->position = end;
  task->reading = true;
  lock.unlock();

  fill_samples(fill, rate, first + position, end - position, fill_mode, array);

  lock.lock();
  task = find_task(t, handle);
  if (task != nullptr) {
    task->reading = false;
    if (task->auto_started && task->run == run) end_run(*task);
  }
  return end - position;
}

Status samples_not_yet_there(double timeout, double rate, std::uint64_t wanted, std::uint64_t count,
                             const std::string& task_name) {
  return Status(kErrSamplesNotYetAvailable)
      .explain(
          "To wait for the samples to become available use a longer read time-out or "
          "read later in your program. To make the samples available sooner, increase "
          "the sample rate.")
      .field("Time-out (s)", kit::shortest_text(timeout))
      .field("Sample Rate", kit::shortest_text(rate))
      .field("Samples Requested Per Channel", std::to_string(wanted))
      .field("Samples Read Per Channel", std::to_string(count))
      .field("Task Name", task_name);
}

void release_task_table() {
  delete g_table;
  g_table = nullptr;
}

}  // namespace nisim
