// Unloading the library frees the acquisitions' handles and releases the
// driver it bound; loading does nothing.
#include "wavegrab/configurable/handle_table.h"
#include "wavegrab/procedure/driver_binding.h"

namespace {

__attribute__((destructor)) void release_driver_at_unload() {
  // No driver call from here: the tasks of acquisitions still open are left
  // to the driver.
  wavegrab::forget_every_acquisition();
  wavegrab::release_acquisition_driver();
}

}  // namespace
