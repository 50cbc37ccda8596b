#include "wavegrab/procedure/step_chain.h"

#include <cstdio>

namespace wavegrab {

void StepChain::enter(int32 status, const char* operation) {
  if (!replaces(record_, status)) return;
  char text[kDriverTextSize] = {};
  const bool fetched = describe_ != nullptr && !DAQmxFailed(describe_(text, sizeof text));
  text[sizeof text - 1] = '\0';
  if (fetched && text[0] != '\0') {
    fill(record_, status, operation, text);
    return;
  }
  // A driver that cannot describe its status still has the status told.
  char told[64];
  std::snprintf(told, sizeof told, "status %ld (the driver gave no text)",
                static_cast<long>(status));
  fill(record_, status, operation, told);
}

void StepChain::enter_described(int32 status, const char* operation, const char* description) {
  if (replaces(record_, status)) fill(record_, status, operation, description);
}

void StepChain::enter_own(int32 status, const char* description) {
  enter_described(status, "Wavegrab", description);
}

void StepChain::enter_from(const ErrorRecord& steps) {
  if (replaces(record_, steps.code)) record_ = steps;
}

}  // namespace wavegrab
