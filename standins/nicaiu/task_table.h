// The task table's entries, the table itself and what the reads of finite
// and continuous tasks share: a run's clock and counts, its start and end,
// the read's sleep and its delivery into the caller's array. Everything here
// is used with the stand-in's lock held (standins/common/module_lock.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standins/common/module_lock.h"
#include "standins/nicaiu/channels.h"
#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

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

// The table, made at the first call.
Table& table();

// Null for a handle of no task.
Task* find_task(Table& t, const void* handle);

// -200088 for a handle of no task.
Status invalid_task(const void* handle);

// What every call on a task returns once its device was unplugged.
Status device_lost(const Task& task);

// The task a call names: -200088 for none, -50405 once its device is gone.
Status usable_task(Table& t, const void* handle, Task*& task);

// -200604, naming the parameter.
Status null_pointer(const char* parameter);

// A status that is not 0 names the task.
Status for_task(Status s, const Task& task);

// The samples per channel the run's clock has counted, past a device stop too.
std::uint64_t clock_count(const Task& task);

// The samples per channel the running task has acquired.
std::uint64_t samples_acquired(const Task& task);

// A new run from sample 0 (a continuous one numbered on from the last);
// `by_read`: a read starts it, and ends it when it ends.
void begin_run(const Settings& settings, Task& task, bool by_read);

// Ends a running task's run: its channels free, its total kept, a read that
// waits woken.
void end_run(Task& task);

// Whether the caller's array holds `samples` per channel of every channel.
Status fits_array(const Task& task, std::uint64_t samples, std::uint32_t array_size);

// The read sleeps in real time; a stop or clear meanwhile ends it.
Status sleep_in_read(standin::HoldAndWait& lock, Table& t, const void* handle, double seconds);

// Writes the run's samples [position, end) of every channel into the
// caller's array without holding the lock, then ends a run the read started.
// The samples per channel delivered.
std::uint64_t deliver(standin::HoldAndWait& lock, Table& t, const void* handle,
                      std::uint64_t position, std::uint64_t end, std::uint32_t fill_mode,
                      double* array);

// -200284: a read's time-out came before its samples.
Status samples_not_yet_there(double timeout, double rate, std::uint64_t wanted, std::uint64_t count,
                             const std::string& task_name);

}  // namespace nisim
