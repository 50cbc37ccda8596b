// One thread-local storage slot of the module: a TLS index on Windows (taken
// at load and given back at unload, so loads and unloads leak none), a
// pthread key natively.
#pragma once

namespace standin {

// `ended` runs natively for a thread that ends with a value in the slot; on
// Windows the module's DllMain sees threads end instead.
bool open_thread_slot(void (*ended)(void*));
void* thread_slot_value();
bool set_thread_slot_value(void* value);
void close_thread_slot();

}  // namespace standin
