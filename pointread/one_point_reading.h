// One reading as AI_OnePoint and AI_OnePointStatus take it: the four driver
// calls, and which step failed with what result. Kept on the caller's stack
// only: the library has no data of its own.
#pragma once

#include <cstdint>

namespace pointread {

struct Reading {
  std::int32_t driver_status = 0;  // the failed step's result; 0 after a success
  const char* failed_step = "";    // the failed step's function name; "" after a success

  bool taken() const { return failed_step[0] == '\0'; }
};

// Registers the card, configures the channel, reads into `voltage` and
// releases the card again once registered, on every path.
Reading take_reading(std::uint16_t card_number, std::uint16_t channel, double* voltage);

}  // namespace pointread
