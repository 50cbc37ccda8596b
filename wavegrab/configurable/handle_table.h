// The acquisitions that handles name. A handle is a number the table gave
// out, never an address: a slot's index and the slot's generation count,
// looked up under the table's lock in the same time however many are open,
// so a closed or foreign handle is refused and never dereferenced. At most
// kMostOpenHandles are open at once. A call that runs on an acquisition
// (acquire, open, read) holds it; a close meanwhile cancels it, and waits for
// the holder to let go.
#pragma once

#include <cstdint>

#include "drivers/nicaiu.h"
#include "shared/pinned.h"
#include "wavegrab/configurable/tracked_acquisition.h"

namespace wavegrab {

inline constexpr std::uint32_t kMostOpenHandles = 65536;

// A new acquisition under a new handle; kOutOfMemory when there is no room,
// kTooManyHandles when kMostOpenHandles are open.
int32 track_new_acquisition(std::intptr_t& handle);

// Holds the acquisition for a call; null with kInvalidHandle (unknown) or
// kBusy (another call holds it) in `status`.
TrackedAcquisition* hold_acquisition(std::intptr_t handle, int32& status);
// The call has returned: wakes a close that waits for it, and frees the
// acquisition if the library was unloaded meanwhile.
void let_go(TrackedAcquisition* acquisition);

// Holds the acquisition for the scope of a call.
class HeldAcquisition : kit::Pinned {
 public:
  explicit HeldAcquisition(std::intptr_t handle)
      : acquisition_(hold_acquisition(handle, status_)) {}
  ~HeldAcquisition() {
    if (acquisition_ != nullptr) let_go(acquisition_);
  }

  TrackedAcquisition* get() const { return acquisition_; }
  int32 status() const { return status_; }  // why get() is null

 private:
  int32 status_ = 0;
  TrackedAcquisition* acquisition_;
};

// For the calls that only look and cancel, whatever call runs on the
// acquisition meanwhile; false when the handle is unknown.
bool watched_value(std::intptr_t handle, double (*value_of)(const AcquisitionWatch& watch),
                   double& value);
bool cancel(std::intptr_t handle);

// Takes the handle out: at once no call finds it, and a call that holds the
// acquisition is cancelled and waited for (`waited` says whether one did).
// The acquisition comes back, held by nobody, for the caller to close and
// free; null when the handle is unknown.
TrackedAcquisition* untrack(std::intptr_t handle, bool& waited);

// At unload, with no driver call allowed: every handle goes and every
// acquisition not held by a call is freed, its task left to the driver.
void forget_every_acquisition();

// In a child process just forked: the calls other threads of the parent had
// under way go on only in the parent, so no acquisition is held or being
// closed here.
void forget_calls_of_other_threads();

}  // namespace wavegrab
