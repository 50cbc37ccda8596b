// One text per thread (the driver's "most recent error" of that thread), kept
// without thread_local: each text is heap memory listed under the module's
// lock, freed when its thread ends (no waiting on the loader's detach path)
// or, for threads still alive, when the module is torn down.
#pragma once

#include <string>

namespace standin {

// The calling thread's text; empty when it has none. From inside a call only.
std::string thread_text();
void set_thread_text(std::string text);

// The module's life (life_cycle.cpp): the key at load, the calling thread's
// text at its end, every text at teardown (lock held), the key after it.
bool open_thread_texts();
void end_thread_text();
void free_thread_texts();
void close_thread_texts();

}  // namespace standin
