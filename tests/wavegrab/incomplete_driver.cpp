// An acquisition driver with one of the functions Wavegrab needs: the library
// must call it incomplete and never run it.
#include "drivers/nicaiu.h"

extern "C" KIT_EXPORT int32 KIT_STDCALL DAQmxCreateTask(const char*, TaskHandle*) { return -1; }
