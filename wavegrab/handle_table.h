// The acquisitions that handles name. A handle is a number the table gave
// out, never an address, and is looked up under the table's lock, so a
// closed or foreign handle is refused and never dereferenced. A call that
// runs on an acquisition (acquire, open, read) holds it; a close meanwhile
// takes the handle out at once, cancels the acquisition and leaves freeing
// it to the holder, when its call returns.
#pragma once

#include <cstdint>

#include "drivers/nicaiu.h"
#include "wavegrab/tracked_acquisition.h"

namespace wavegrab {

// A new acquisition under a new handle; kOutOfMemory when there is no room.
int32 track_new_acquisition(std::intptr_t& handle);

// Holds the acquisition for a call; null with kInvalidHandle (unknown) or
// kBusy (another call holds it) in `status`.
TrackedAcquisition* hold_acquisition(std::intptr_t handle, int32& status);
// The call has returned: frees the acquisition if it was closed meanwhile
// (stopping and clearing its task, unless the library is being unloaded).
void let_go(TrackedAcquisition* acquisition);

// Holds the acquisition for the scope of a call.
class HeldAcquisition {
 public:
  explicit HeldAcquisition(std::intptr_t handle)
      : acquisition_(hold_acquisition(handle, status_)) {}
  ~HeldAcquisition() {
    if (acquisition_ != nullptr) let_go(acquisition_);
  }
  HeldAcquisition(const HeldAcquisition&) = delete;
  HeldAcquisition& operator=(const HeldAcquisition&) = delete;

  TrackedAcquisition* get() const { return acquisition_; }
  int32 status() const { return status_; }  // why get() is null

 private:
  int32 status_ = 0;
  TrackedAcquisition* acquisition_;
};

// For the calls that only look and cancel; false when the handle is unknown.
bool progress_of(std::intptr_t handle, int32& samples_per_channel);
bool cancel(std::intptr_t handle);

// Takes the handle out. The acquisition comes back for the caller to close
// and free, or null: when the handle is unknown (`known` false) or when a
// call holds it (then cancelled, and freed when that call returns).
TrackedAcquisition* untrack(std::intptr_t handle, bool& known);

// At unload, with no driver call allowed: every handle goes and every
// acquisition not held by a call is freed, its task left to the driver.
void forget_every_acquisition();

}  // namespace wavegrab
