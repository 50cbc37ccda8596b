// The loader's notifications to a library of the kit, as one set of hooks
// that the library defines: a library links kit_module_hooks
// (shared/CMakeLists.txt), which compiles its entry point into it, on
// Windows DllMain, natively a constructor and a destructor. On Windows the
// hooks run under the loader's lock and must not call the loader.
#pragma once

namespace kit {

// At load. On Windows false refuses the load.
bool module_loaded();
// At unload (FreeLibrary, dlclose), once the host's calls have returned;
// natively also at process exit, where other threads may still be calling.
// Not at process exit on Windows: the other threads have been ended
// wherever they were, possibly holding a lock, and the system takes
// everything back.
void module_unloaded();

#ifdef _WIN32
// A thread of the process ends (natively a thread slot's `ended` sees it).
void module_thread_ended();
#else
// Around fork(), registered at load and gone with the library at unload:
// before it, then in the parent and in the child, where only the forking
// thread goes on.
void module_before_fork();
void module_after_fork_in_parent();
void module_after_fork_in_child();
#endif

}  // namespace kit
