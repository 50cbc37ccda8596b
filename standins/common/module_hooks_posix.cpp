// Natively the library's constructor and destructor: the destructor runs at
// dlclose and at exit, where other threads may still be calling.
#include "standins/common/life_cycle.h"

namespace {

__attribute__((constructor)) void library_loaded() { standin::module_loaded(); }
__attribute__((destructor)) void library_unloaded() { standin::module_unloaded(); }

}  // namespace
