/*
 * Lets a status into the record only where replaces() allows it, and fetches the driver's text
 * only then.
 */
#include "wavegrab/step_chain.h"

namespace wavegrab {

void StepChain::enter(int32 status, const char* operation) {
  if (!replaces(record_, status)) return;
  char text[kDriverTextSize] = {};
  if (describe_ != nullptr) describe_(text, sizeof text);
  // Keeps the text terminated even if the driver filled the whole buffer.
  text[sizeof text - 1] = '\0';
  fill(record_, status, operation, text);
}

void StepChain::enter_own(int32 status, const char* description) {
  if (replaces(record_, status)) fill(record_, status, "Wavegrab", description);
}

}  // namespace wavegrab
