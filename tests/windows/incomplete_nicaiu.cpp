// An acquisition driver that lacks DAQmxClearTask: a program linked against
// the full driver must refuse to start with it. The functions never run.
#include "nicaiu.h"

extern "C" {
int32 KIT_STDCALL DAQmxCreateTask(const char*, TaskHandle*) { return -1; }
int32 KIT_STDCALL DAQmxCreateAIVoltageChan(TaskHandle, const char*, const char*, int32, float64,
                                           float64, int32, const char*) {
  return -1;
}
int32 KIT_STDCALL DAQmxCfgSampClkTiming(TaskHandle, const char*, float64, int32, int32, uInt64) {
  return -1;
}
int32 KIT_STDCALL DAQmxStartTask(TaskHandle) { return -1; }
int32 KIT_STDCALL DAQmxReadAnalogF64(TaskHandle, int32, float64, bool32, float64*, uInt32, int32*,
                                     bool32*) {
  return -1;
}
int32 KIT_STDCALL DAQmxGetExtendedErrorInfo(char*, uInt32) { return -1; }
int32 KIT_STDCALL DAQmxStopTask(TaskHandle) { return -1; }
}
