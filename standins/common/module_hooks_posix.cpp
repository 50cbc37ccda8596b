// Natively the library's constructor and destructor: the destructor runs at
// dlclose and at exit, where other threads may still be calling. The fork
// handlers go with the library when it is unloaded.
#include <pthread.h>

#include "standins/common/life_cycle.h"

namespace {

__attribute__((constructor)) void library_loaded() {
  pthread_atfork(standin::before_fork, standin::after_fork_in_parent, standin::after_fork_in_child);
  standin::module_loaded();
}
__attribute__((destructor)) void library_unloaded() { standin::module_unloaded(); }

}  // namespace
