#include "shared/platform/run_once.h"

namespace kit {

void RunOnce::run(void (*function)()) { std::call_once(flag_, function); }

void RunOnce::run(void (*function)(void* context), void* context) {
  std::call_once(flag_, function, context);
}

}  // namespace kit
