/*
 * Keeps one pthread key and a flag for whether it exists; while closed, reads give null and writes
 * fail. Deleting the key runs no destructors, so remaining values need freeing separately.
 */
#include <pthread.h>

#include "standins/common/thread_slot.h"

namespace standin {

namespace {
pthread_key_t g_key;
bool g_open = false;
}  // namespace

bool open_thread_slot(void (*ended)(void*)) {
  g_open = pthread_key_create(&g_key, ended) == 0;
  return g_open;
}

void* thread_slot_value() { return g_open ? pthread_getspecific(g_key) : nullptr; }

bool set_thread_slot_value(void* value) { return g_open && pthread_setspecific(g_key, value) == 0; }

void close_thread_slot() {
  if (g_open) pthread_key_delete(g_key);
  g_open = false;
}

}  // namespace standin
