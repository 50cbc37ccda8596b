#include "standins/nicaiu/tasks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drivers/nicaiu.h"
#include "shared/number_text.h"
#include "shared/platform/monotonic_clock.h"
#include "standins/common/life_cycle.h"
#include "standins/common/module_lock.h"
#include "standins/common/text.h"
#include "standins/nicaiu/channels.h"
#include "standins/nicaiu/continuous.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/fill.h"
#include "standins/nicaiu/handles.h"
#include "standins/nicaiu/pacing.h"

namespace nisim {

using standin::iequals;

namespace {

struct Channel {
  PhysicalChannel physical;
  std::string name;  // the name given, or the physical channel's
  double range = 0.0;
};

struct Task {
  std::string name;
  std::vector<Channel> channels;

  double rate = 0.0;
  std::uint64_t samples_per_channel = 0;
  std::optional<std::uint32_t> buffer_asked;  // by DAQmxCfgInputBuffer
  ScriptedFaults scripted;                    // as the settings were at its creation

  std::uint64_t run = 0;         // changes at every start and stop
  double started = 0.0;          // on the monotonic clock
  double virtual_elapsed = 0.0;  // seconds of acquisition in virtual time
  std::uint64_t position = 0;    // next sample per channel to read

  // Continuous runs: their samples are numbered from the task's creation.
  std::uint64_t first = 0;              // the number of the run's sample 0
  std::uint64_t next_first = 0;         // where the next run begins
  std::uint64_t buffer = 0;             // per channel
  double virtual_clock = 0.0;           // samples counted by the clock in virtual time
  std::optional<std::uint64_t> frozen;  // acquired when a scripted overflow came
  std::uint64_t last_total = 0;         // acquired per channel by the run that ended

  bool timed = false;
  bool continuous = false;    // DAQmx_Val_ContSamps
  bool running = false;       // reserves the channels
  bool auto_started = false;  // by a read, which stops it when it ends
  bool virtual_run = false;   // the run's clock is virtual
  bool reading = false;
  bool overflowed = false;  // a continuous run's reads fail until the task stops
  bool unplugged = false;   // every call on the task fails
};

struct Table {
  std::map<std::uint64_t, Task> tasks;
  std::uint64_t unnamed = 0;
};

Table* g_table = nullptr;  // from the first call to teardown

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

Status refused_value(const char* key, const char* what, const std::string& requested,
                     const std::string& possible) {
  return Status(kErrInvalidAttributeValue)
      .field(key, what)
      .field("Requested Value", requested)
      .field("Possible Values", possible);
}

// What a start verifies: channels, timing, rate and count, reservations.
Status verify_start(const Settings& settings, const Table& t, const Task& task) {
  if (task.channels.empty()) return Status(kErrNoChansInTask);
  if (!task.timed) {
    return Status(kErrTimingNotConfigured)
        .explain("Configure the sample clock with DAQmxCfgSampClkTiming before the task starts.");
  }
  if (!(task.rate >= settings.rate_min && task.rate <= settings.rate_max)) {
    return refused_value(
        "Property", "SampClk.Rate", kit::shortest_text(task.rate),
        kit::shortest_text(settings.rate_min) + " to " + kit::shortest_text(settings.rate_max));
  }
  const std::uint64_t max_samples = kMaxFiniteSamples;
  if (!task.continuous &&
      (task.samples_per_channel < settings.min_samples || task.samples_per_channel > max_samples)) {
    return refused_value(
        "Property", "SampQuant.SampPerChan", std::to_string(task.samples_per_channel),
        std::to_string(settings.min_samples) + " to " + std::to_string(max_samples));
  }
  for (const auto& [serial, other] : t.tasks) {
    if (&other == &task || !other.running) continue;
    for (const Channel& mine : task.channels) {
      for (const Channel& theirs : other.channels) {
        if (mine.physical == theirs.physical) {
          return Status(kErrResourceReserved)
              .explain("The physical channel is in use by another task that is running.")
              .field("Physical Channel Name", mine.physical.name())
              .field("Reserved By Task", other.name);
        }
      }
    }
  }
  return Status();
}

// A count of samples the clock reached, saturated.
std::uint64_t whole_samples(double counted) {
  if (!(counted > 0.0)) return 0;
  if (counted >= 0x1p64) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(counted);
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

struct TerminalConfig {
  const char* name;
  std::int32_t value;
};
// The terminal configurations a channel takes, in the order a refusal lists them.
constexpr TerminalConfig kTerminalConfigs[] = {
    {"DAQmx_Val_Cfg_Default", DAQmx_Val_Cfg_Default},
    {"DAQmx_Val_RSE", DAQmx_Val_RSE},
    {"DAQmx_Val_NRSE", DAQmx_Val_NRSE},
    {"DAQmx_Val_Diff", DAQmx_Val_Diff},
    {"DAQmx_Val_PseudoDiff", DAQmx_Val_PseudoDiff},
};

bool valid_terminal_config(std::int32_t value) {
  for (const TerminalConfig& config : kTerminalConfigs) {
    if (config.value == value) return true;
  }
  return false;
}

std::string terminal_configs_taken() {
  std::string list;
  for (const TerminalConfig& config : kTerminalConfigs) {
    if (!list.empty()) list += ", ";
    list += std::string(config.name) + " (" + std::to_string(config.value) + ")";
  }
  return list;
}

// The terminal configuration and units of new channels, and the input range
// their minimum and maximum value choose.
Status check_channel_settings(std::int32_t terminal_config, std::int32_t units, double min_value,
                              double max_value, double& range) {
  if (!valid_terminal_config(terminal_config)) {
    return refused_value("Property", "AI.TermCfg", std::to_string(terminal_config),
                         terminal_configs_taken());
  }
  if (units != kValVolts) {
    return refused_value("Property", "AI.VoltageUnits", std::to_string(units),
                         "DAQmx_Val_Volts (10348)");
  }
  return choose_input_range(min_value, max_value, range);
}

// The new channels, named as given (numbered when there are several) or after
// their physical channels; one already in the task, or given twice, is refused.
Status name_channels(const Task& task, const std::vector<PhysicalChannel>& physical,
                     const char* assigned_name, double range, std::vector<Channel>& added) {
  const std::string base = assigned_name == nullptr ? "" : assigned_name;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    Channel c;
    c.physical = physical[i];
    c.range = range;
    if (base.empty()) {
      c.name = c.physical.name();
    } else {
      c.name = physical.size() == 1 ? base : base + std::to_string(i);
    }
    const auto same = [&c](const Channel& o) {
      return o.physical == c.physical || iequals(o.name, c.name);
    };
    if (std::any_of(task.channels.begin(), task.channels.end(), same) ||
        std::any_of(added.begin(), added.end(), same)) {
      return Status(kErrDuplicateChan)
          .field("Channel Name", c.name)
          .field("Physical Channel Name", c.physical.name());
    }
    added.push_back(std::move(c));
  }
  return Status();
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

// What a read verifies of its arguments and its task before anything else.
Status check_read_arguments(const Task& task, std::int32_t samples_per_channel, double timeout,
                            std::uint32_t fill_mode, const double* array) {
  if (array == nullptr) return null_pointer("readArray");
  if (fill_mode != kValGroupByChannel && fill_mode != kValGroupByScanNumber) {
    return refused_value("Parameter", "fillMode", std::to_string(fill_mode),
                         "DAQmx_Val_GroupByChannel (0), DAQmx_Val_GroupByScanNumber (1)");
  }
  if (std::isnan(timeout) || (timeout < 0.0 && timeout != kValWaitInfinitely)) {
    return refused_value("Parameter", "timeout", kit::shortest_text(timeout),
                         "-1 (DAQmx_Val_WaitInfinitely), or 0 seconds and up");
  }
  if (samples_per_channel < kValAuto) {
    return refused_value("Parameter", "numSampsPerChan", std::to_string(samples_per_channel),
                         "-1 (DAQmx_Val_Auto), or 0 and up");
  }
  if (task.reading) {
    return Status(kErrResourceReserved).explain("Another read of this task is in progress.");
  }
  if (task.channels.empty()) return Status(kErrNoChansInTask);
  return Status();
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

// Where a read starts and how many samples per channel it asks for.
struct ReadRequest {
  bool start_now = false;      // the read starts the task (and stops it when it ends)
  std::uint64_t position = 0;  // the first sample per channel it delivers
  std::uint64_t wanted = 0;
};

// Checks, before the read starts anything or writes anything, that the task
// can start, that the samples exist in the finite acquisition and that the
// caller's array holds them.
Status request_read(const Settings& settings, const Table& t, const Task& task,
                    std::int32_t samples_per_channel, std::uint32_t array_size,
                    ReadRequest& request) {
  request.start_now = !task.running;
  if (request.start_now) {
    Status s = verify_start(settings, t, task);
    if (s.failed()) return s;
  }
  request.position = request.start_now ? 0 : task.position;
  const std::uint64_t remaining = task.samples_per_channel - request.position;
  request.wanted =
      samples_per_channel == kValAuto ? remaining : static_cast<std::uint64_t>(samples_per_channel);
  if (request.wanted > remaining) {
    return Status(kErrSamplesWillNeverBeAvailable)
        .explain("The finite acquisition ends before the last sample requested.")
        .field("Samples Requested Per Channel", std::to_string(request.wanted))
        .field("Samples Per Channel Of The Acquisition", std::to_string(task.samples_per_channel))
        .field("Samples Per Channel Already Read", std::to_string(request.position));
  }
  return fits_array(task, request.wanted, array_size);
}

// When the samples the read delivers are there (NISIM_SHORT_READ caps them).
ReadPlan plan_for(const Settings& settings, const Task& task, const ReadRequest& request,
                  double timeout) {
  const std::uint64_t delivered_wanted =
      settings.short_read ? std::min(request.wanted, *settings.short_read) : request.wanted;
  const double elapsed =
      settings.virtual_time ? task.virtual_elapsed : kit::monotonic_seconds() - task.started;
  return plan_read(elapsed, task.rate, request.position, request.position + delivered_wanted,
                   timeout < 0.0 ? -1.0 : timeout);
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

// In virtual time the task's clock advances by the wait; in real time the
// read sleeps.
Status wait_as_planned(standin::HoldAndWait& lock, const Settings& settings, Table& t,
                       const void* handle, double seconds) {
  if (settings.virtual_time) {
    find_task(t, handle)->virtual_elapsed += seconds;
    return Status();
  }
  return sleep_in_read(lock, t, handle, seconds);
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

// A read of a continuous task: it starts the task when it is not running
// (for this read only, as a finite one), takes its samples, stalls when
// scripted to, delivers, and loses the device when scripted to.
ReadResult read_continuous(standin::HoldAndWait& lock, const Settings& settings, Table& t,
                           const void* handle, std::int32_t samples_per_channel, double timeout,
                           std::uint32_t fill_mode, double* array, std::uint32_t array_size) {
  Task* task = find_task(t, handle);
  if (!task->running) {
    Status s = verify_start(settings, t, *task);
    if (s.failed()) return {for_task(std::move(s), *task)};
    begin_run(settings, *task, true);
  }
  ContinuousRead read =
      take_continuous(lock, settings, t, handle, samples_per_channel, timeout, array_size);
  if (read.interrupted) return {std::move(read.status)};
  if (read.stall_seconds > 0.0) {
    task = find_task(t, handle);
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
  task = find_task(t, handle);
  if (result.status.code == kErrTransferAborted && task != nullptr) {
    end_run(*task);
    task->unplugged = true;
  }
  return result;
}

// A call on one task, with the lock held: what usable_task refuses, else
// what `operation(task)` gives.
template <class Operation>
Status on_task(const void* handle, Operation operation) {
  const standin::Hold hold(standin::module_lock());
  Task* task = nullptr;
  Status s = usable_task(table(), handle, task);
  if (s.failed()) return s;
  return operation(*task);
}

// A getter of one of a task's values: the task, then `data`, then what
// `value_of(task, *data)` writes (or why it cannot).
template <class Value, class ValueOf>
Status task_value(void* handle, Value* data, ValueOf value_of) {
  return on_task(handle, [&](Task& task) {
    if (data == nullptr) return for_task(null_pointer("data"), task);
    return value_of(task, *data);
  });
}

}  // namespace

Status create_task(const Settings& settings, const char* task_name, void** handle) {
  if (handle == nullptr) return null_pointer("taskHandle");
  *handle = nullptr;
  if (task_name == nullptr) return null_pointer("taskName");
  const standin::Hold hold(standin::module_lock());
  Table& t = table();
  Task task;
  task.name = task_name;
  task.scripted = settings.scripted;
  if (task.name.empty()) {
    task.name = "_unnamedTask<" + std::to_string(t.unnamed++) + ">";
  } else {
    for (const auto& [serial, other] : t.tasks) {
      if (iequals(other.name, task.name)) {
        return Status(kErrDuplicateTask).field("Task Name", task.name);
      }
    }
  }
  const std::uint64_t serial = next_task_serial();
  t.tasks.emplace(serial, std::move(task));
  *handle = handle_for(serial);
  return Status();
}

Status add_voltage_channels(const Settings& settings, void* handle, const char* physical_channel,
                            const char* assigned_name, std::int32_t terminal_config,
                            double min_value, double max_value, std::int32_t units) {
  const standin::Hold hold(standin::module_lock());
  Table& t = table();
  Task* task = nullptr;
  Status s = usable_task(t, handle, task);
  if (s.failed()) return s;
  if (task->running) return for_task(Status(kErrTaskRunning), *task);
  if (physical_channel == nullptr) return for_task(null_pointer("physicalChannel"), *task);

  std::vector<PhysicalChannel> physical;
  s = resolve_physical_channels(physical_channel, settings, physical);
  double range = 0.0;
  if (!s.failed()) {
    s = check_channel_settings(terminal_config, units, min_value, max_value, range);
    if (s.failed()) s.field("Physical Channel Name", physical.front().name());
  }
  std::vector<Channel> added;
  if (!s.failed()) s = name_channels(*task, physical, assigned_name, range, added);
  if (s.failed()) return for_task(std::move(s), *task);
  task->channels.insert(task->channels.end(), added.begin(), added.end());
  return Status();
}

Status configure_sample_clock(void* handle, const char* source, double rate, std::int32_t edge,
                              std::int32_t sample_mode, std::uint64_t samples_per_channel) {
  const standin::Hold hold(standin::module_lock());
  Table& t = table();
  Task* task = nullptr;
  Status s = usable_task(t, handle, task);
  if (s.failed()) return s;
  if (task->running) return for_task(Status(kErrTaskRunning), *task);
  if (task->channels.empty()) return for_task(Status(kErrNoChansInTask), *task);
  if (source != nullptr && *source != '\0' && !iequals(source, "OnboardClock")) {
    return for_task(Status(kErrInvalidSampClkSrc)
                        .field("Property", "SampClk.Src")
                        .field("Source Terminal", source)
                        .field("Possible Values", "\"\" (the onboard clock), OnboardClock")
                        .field("Device", task->channels.front().physical.device),
                    *task);
  }
  if (edge != kValRising && edge != kValFalling) {
    return for_task(refused_value("Property", "SampClk.ActiveEdge", std::to_string(edge),
                                  "DAQmx_Val_Rising (10280), DAQmx_Val_Falling (10171)"),
                    *task);
  }
  if (sample_mode != kValFiniteSamps && sample_mode != kValContSamps) {
    return for_task(refused_value("Property", "SampQuant.SampMode", std::to_string(sample_mode),
                                  "DAQmx_Val_FiniteSamps (10178), DAQmx_Val_ContSamps (10123)"),
                    *task);
  }
  task->timed = true;
  task->continuous = sample_mode == kValContSamps;
  task->rate = rate;
  task->samples_per_channel = samples_per_channel;
  return Status();
}

Status start_task(const Settings& settings, void* handle) {
  const standin::Hold hold(standin::module_lock());
  Table& t = table();
  Task* task = nullptr;
  Status s = usable_task(t, handle, task);
  if (s.failed()) return s;
  if (task->running) return Status();
  s = verify_start(settings, t, *task);
  if (s.failed()) return for_task(std::move(s), *task);
  begin_run(settings, *task, false);
  return Status();
}

ReadResult read_analog(const Settings& settings, void* handle, std::int32_t samples_per_channel,
                       double timeout, std::uint32_t fill_mode, double* array,
                       std::uint32_t array_size) {
  standin::HoldAndWait lock(standin::module_lock());
  Table& t = table();
  Task* task = nullptr;
  Status s = usable_task(t, handle, task);
  if (s.failed()) return {std::move(s)};
  s = check_read_arguments(*task, samples_per_channel, timeout, fill_mode, array);
  if (!s.failed() && task->continuous) {
    return read_continuous(lock, settings, t, handle, samples_per_channel, timeout, fill_mode,
                           array, array_size);
  }
  ReadRequest request;
  if (!s.failed()) s = request_read(settings, t, *task, samples_per_channel, array_size, request);
  if (s.failed()) return {for_task(std::move(s), *task)};
  if (request.start_now) begin_run(settings, *task, true);

  const ReadPlan plan = plan_for(settings, *task, request, timeout);
  s = wait_as_planned(lock, settings, t, handle, plan.wait_seconds);
  if (s.failed()) return {std::move(s)};
  task = find_task(t, handle);
  const double rate = task->rate;
  const std::string task_name = task->name;
  const std::uint64_t count =
      deliver(lock, t, handle, request.position, plan.end, fill_mode, array);

  ReadResult result;
  result.samples_per_channel = static_cast<std::int32_t>(count);
  if (plan.timed_out) {
    result.status = samples_not_yet_there(timeout, rate, request.wanted, count, task_name);
  }
  return result;
}

Status stop_task(void* handle) {
  return on_task(handle, [](Task& task) {
    end_run(task);
    return Status();
  });
}

// A task whose device is gone is cleared too, and says so.
Status clear_task(void* handle) {
  const standin::Hold hold(standin::module_lock());
  Table& t = table();
  const auto it = t.tasks.find(serial_of(handle));
  if (it == t.tasks.end()) return invalid_task(handle);
  Status s = it->second.unplugged ? device_lost(it->second) : Status();
  t.tasks.erase(it);
  standin::notify_all();
  return s;
}

Status configure_input_buffer(void* handle, std::uint32_t samples_per_channel) {
  return on_task(handle, [samples_per_channel](Task& task) {
    if (task.running) return for_task(Status(kErrTaskRunning), task);
    if (samples_per_channel == 0) {
      return for_task(refused_value("Property", "Buf.Input.BufSize", "0", "1 to 4294967295"), task);
    }
    task.buffer_asked = samples_per_channel;
    return Status();
  });
}

Status sample_clock_rate(void* handle, double* rate) {
  return task_value(handle, rate, [](const Task& task, double& out) {
    if (!task.timed) return for_task(Status(kErrTimingNotConfigured), task);
    out = task.rate;
    return Status();
  });
}

Status samples_available(void* handle, std::uint32_t* count) {
  return task_value(handle, count, [](const Task& task, std::uint32_t& out) {
    std::uint64_t available = 0;
    if (task.running) {
      available = samples_acquired(task) - task.position;
      if (task.continuous) available = std::min(available, task.buffer);
    }
    out = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(available, std::numeric_limits<std::uint32_t>::max()));
    return Status();
  });
}

Status samples_acquired_total(void* handle, std::uint64_t* count) {
  return task_value(handle, count, [](const Task& task, std::uint64_t& out) {
    out = task.running ? samples_acquired(task) : task.last_total;
    return Status();
  });
}

void release_task_table() {
  delete g_table;
  g_table = nullptr;
}

}  // namespace nisim
