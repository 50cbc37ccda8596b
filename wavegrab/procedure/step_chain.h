// The error record together with the driver function that describes its
// errors: each step's status enters the record by the merge rule, and the
// driver's text of a status that enters is fetched at once, before another
// call replaces it.
#pragma once

#include "drivers/nicaiu.h"
#include "wavegrab/procedure/error_record.h"

namespace wavegrab {

class StepChain {
 public:
  // `describe` may be null where no driver step can enter.
  explicit StepChain(DAQmxGetExtendedErrorInfoFn describe) : describe_(describe) {}

  bool failed() const { return record_.status; }
  const ErrorRecord& record() const { return record_; }

  // A driver step's status, named by its operation, with the driver's text;
  // when the driver gives none, "status N (the driver gave no text)".
  void enter(int32 status, const char* operation);
  // A step's status in the library's own words, where the driver's text
  // would describe something else (or there is none).
  void enter_described(int32 status, const char* operation, const char* description);
  // One of the library's own statuses, with its description.
  void enter_own(int32 status, const char* description);
  // What another chain's steps ended with, as if they had entered this one.
  void enter_from(const ErrorRecord& steps);

 private:
  DAQmxGetExtendedErrorInfoFn describe_;
  ErrorRecord record_;
};

}  // namespace wavegrab
