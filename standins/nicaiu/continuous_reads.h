// Reads of a running continuous task (standins/README.md, "Continuous
// tasks" and "Scripted faults"): the clock as virtual time counts it, the
// backlog beyond the buffer, the scripted faults a read meets.
#pragma once

#include <cstdint>

#include "standins/common/module_lock.h"
#include "standins/nicaiu/settings.h"
#include "standins/nicaiu/task_table.h"
#include "standins/nicaiu/tasks.h"

namespace nisim {

// A read of a continuous task: it starts the task when it is not running
// (for this read only, as a finite one), takes its samples, stalls when
// scripted to, delivers, and loses the device when scripted to.
// A read of a running continuous task, its arguments checked: it takes its
// samples, stalls when scripted to, delivers them, and loses the device when
// scripted to.
ReadResult read_continuous(standin::HoldAndWait& lock, const Settings& settings, Table& t,
                           const void* handle, std::int32_t samples_per_channel, double timeout,
                           std::uint32_t fill_mode, double* array, std::uint32_t array_size);

}  // namespace nisim
