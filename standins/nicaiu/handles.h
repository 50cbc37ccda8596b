// Task handles: opaque pointer-sized values, one per task the process
// creates, never reused. Task n (from 1) is the trace's "Tn".
#pragma once

#include <cstdint>
#include <string>

namespace nisim {

// Numbers the next task: 1, 2, 3, ... per process.
std::uint64_t next_task_serial();

void* handle_for(std::uint64_t serial);
// The serial a handle was made for; 0 for a value the process never handed out.
std::uint64_t serial_of(const void* handle);

// "0" for a null handle, "Tn" for task n, otherwise the value in hex ("0x1234").
std::string handle_name(const void* handle);

}  // namespace nisim
