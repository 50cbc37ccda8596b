// The task table: every task of the process, its channels, timing and run,
// the channels running tasks reserve, and the operations of the driver's
// functions on them. The stand-in's lock guards the table; a real-time read
// waits on its condition, which releases it.
#pragma once

#include <cstdint>

#include "standins/nicaiu/error_codes.h"
#include "standins/nicaiu/settings.h"

namespace nisim {

// taskName non-null; "" gives the task the name _unnamedTask<N>. On success
// *handle is the new task's handle.
Status create_task(const char* task_name, void** handle);

Status add_voltage_channels(const Settings& settings, void* task, const char* physical_channel,
                            const char* assigned_name, std::int32_t terminal_config,
                            double min_value, double max_value, std::int32_t units);

Status configure_sample_clock(void* task, const char* source, double rate, std::int32_t edge,
                              std::int32_t sample_mode, std::uint64_t samples_per_channel);

Status start_task(const Settings& settings, void* task);

struct ReadResult {
  Status status;
  std::int32_t samples_per_channel = 0;  // delivered into the caller's array
};
ReadResult read_analog(const Settings& settings, void* task, std::int32_t samples_per_channel,
                       double timeout, std::uint32_t fill_mode, double* array,
                       std::uint32_t array_size);

Status stop_task(void* task);
Status clear_task(void* task);

// At teardown, with the module's lock held and no call in flight.
void release_task_table();

}  // namespace nisim
