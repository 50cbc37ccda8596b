// The library's constructor and destructor: the destructor runs at dlclose
// and at exit. A library's fork handlers go with it when it is unloaded.
#include <pthread.h>

#include "shared/platform/module_hooks.h"

namespace {

__attribute__((constructor)) void library_loaded() {
  pthread_atfork(kit::module_before_fork, kit::module_after_fork_in_parent,
                 kit::module_after_fork_in_child);
  kit::module_loaded();
}

__attribute__((destructor)) void library_unloaded() { kit::module_unloaded(); }

}  // namespace
