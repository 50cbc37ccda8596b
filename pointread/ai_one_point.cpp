// The two reading exports over one implementation (one_point_reading.h).
#include "pointread.h"
#include "pointread/one_point_reading.h"
#include "shared/caller_text.h"

int32_t POINTREAD_CDECL AI_OnePoint(uint16_t cardNumber, uint16_t channel, double* voltage) {
  // taken() looks for an empty step name, so a positive warning from the channel configuration
  // still gives 1.
  return pointread::take_reading(cardNumber, channel, voltage).taken() ? 1 : 0;
}

int32_t POINTREAD_CDECL AI_OnePointStatus(uint16_t cardNumber, uint16_t channel, double* voltage,
                                          int32_t* driverStatus, char* step, int32_t stepSize) {
  const pointread::Reading reading = pointread::take_reading(cardNumber, channel, voltage);
  // Stored after a success too, so 0 replaces an earlier failure's code.
  if (driverStatus != nullptr) *driverStatus = reading.driver_status;
  // With a stepSize of 8, "D2K_Register_Card" arrives as "D2K_Reg" and its terminator.
  kit::write_caller_text(reading.failed_step, step, stepSize);
  return reading.taken() ? 1 : 0;
}
