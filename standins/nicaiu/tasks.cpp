#include "standins/nicaiu/tasks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drivers/nicaiu.h"
#include "shared/number_text.h"
#include "shared/platform/monotonic_clock.h"
#include "standins/common/module_lock.h"
#include "standins/common/text.h"
#include "standins/nicaiu/channels.h"
#include "standins/nicaiu/continuous_reads.h"
#include "standins/nicaiu/device.h"
#include "standins/nicaiu/handles.h"
#include "standins/nicaiu/pacing.h"
#include "standins/nicaiu/task_table.h"

namespace nisim {

using standin::iequals;

namespace {

// The key says what kind of thing was refused, such as "Property" or "Parameter", and what gives
// its name.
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
  // A null name counts as an empty one, and the channels then take their physical names.
  const std::string base = assigned_name == nullptr ? "" : assigned_name;
  for (std::size_t i = 0; i < physical.size(); ++i) {
    Channel c;
    c.physical = physical[i];
    c.range = range;
    if (base.empty()) {
      c.name = c.physical.name();
    } else {
      // The base name "v" gives v0, v1 and v2 for three channels but plain "v" for one. Numbering
      // starts at 0 in each call, so adding several more channels as "v" to the same task is
      // refused at v0.
      c.name = physical.size() == 1 ? base : base + std::to_string(i);
    }
    const auto same = [&c](const Channel& o) {
      return o.physical == c.physical || iequals(o.name, c.name);
    };
    // Both lists are searched: the task's channels catch earlier calls, and the list being built
    // catches a channel given twice in this one.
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
  // A read starts a continuous task that is not running for itself, as a
  // finite one.
  if (!s.failed() && task->continuous && !task->running) {
    s = verify_start(settings, t, *task);
    if (!s.failed()) begin_run(settings, *task, true);
  }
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

}  // namespace nisim
