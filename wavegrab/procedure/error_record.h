// The error record that travels with the task from step to step: whether it
// holds an error, the status, and which operation reported it and why.
#pragma once

#include <cstddef>

#include "drivers/nicaiu.h"

namespace wavegrab {

// Room for an operation's name and the driver's extended error text.
inline constexpr std::size_t kDriverTextSize = 2048;
inline constexpr std::size_t kSourceSize = kDriverTextSize + 64;

struct ErrorRecord {
  bool status = false;  // true when `code` is an error
  int32 code = 0;       // 0 nothing, negative an error, positive a warning
  char source[kSourceSize] = {};
};

// Whether a step's status replaces what the record holds: an error replaces
// anything but an earlier error, a warning only an empty record.
bool replaces(const ErrorRecord& record, int32 status);

// Sets the record to `status`, its source reading "operation: description".
void fill(ErrorRecord& record, int32 status, const char* operation, const char* description);

}  // namespace wavegrab
