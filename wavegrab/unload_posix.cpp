// Unloading the library releases the driver it bound; loading does nothing.
#include "driver_binding.h"

namespace {

__attribute__((destructor)) void release_driver_at_unload() {
  wavegrab::release_acquisition_driver();
}

}  // namespace
