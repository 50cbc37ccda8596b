// The operations of the driver's functions on the task table
// (task_table.h): every task of the process, its channels, timing and run,
// the channels running tasks reserve. The stand-in's lock guards the table;
// a real-time read waits on its condition, which releases it.
#pragma once

#include <cstdint>

#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

// taskName non-null; "" gives the task the name _unnamedTask<N>. On success
// *handle is the new task's handle. The task keeps the scripted faults of
// `settings`: they count its samples from its creation.
Status create_task(const Settings& settings, const char* task_name, void** handle);

Status add_voltage_channels(const Settings& settings, void* task, const char* physical_channel,
                            const char* assigned_name, std::int32_t terminal_config,
                            double min_value, double max_value, std::int32_t units);

Status configure_sample_clock(void* task, const char* source, double rate, std::int32_t edge,
                              std::int32_t sample_mode, std::uint64_t samples_per_channel);

Status start_task(const Settings& settings, void* task);

struct ReadResult {
  Status status;
  std::int32_t samples_per_channel = 0;  // delivered into the caller's array
  const char* scripted = nullptr;        // the variable of a scripted fault the read met
};
ReadResult read_analog(const Settings& settings, void* task, std::int32_t samples_per_channel,
                       double timeout, std::uint32_t fill_mode, double* array,
                       std::uint32_t array_size);

Status stop_task(void* task);
Status clear_task(void* task);

// The buffer per channel of the task's next runs (continuous tasks use it).
Status configure_input_buffer(void* task, std::uint32_t samples_per_channel);
// The rate of the task's timing.
Status sample_clock_rate(void* task, double* rate);
// Per channel: the samples a read could take now (0 unless running), and the
// samples the run acquired (the last run's once stopped).
Status samples_available(void* task, std::uint32_t* count);
Status samples_acquired_total(void* task, std::uint64_t* count);

// At teardown, with the module's lock held and no call in flight.
void release_task_table();

}  // namespace nisim
