#include "shared/platform/thread_slot.h"

namespace kit {

bool ThreadSlot::open(void (*ended)(void*)) {
  open_ = pthread_key_create(&key_, ended) == 0;
  return open_;
}

void* ThreadSlot::value() const { return open_ ? pthread_getspecific(key_) : nullptr; }

bool ThreadSlot::set(void* value) { return open_ && pthread_setspecific(key_, value) == 0; }

void ThreadSlot::close() {
  if (open_) pthread_key_delete(key_);
  open_ = false;
}

}  // namespace kit
