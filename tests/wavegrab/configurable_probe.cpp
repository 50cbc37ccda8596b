// Loads a Wavegrab library by path at run time and reports what its
// configurable exports do with the driver beside it, for
// configurable_loading_test.py, which runs it beside drivers that lack
// functions and without one.
//
//   configurable_probe LIBRARY forms
//       status=<LVDLLStatus> acquire=<status>,<samples>,<text hex>
//       opened=<WavegrabOpen's status>,<the next read's status>,<finished>,
//              <1 when the read's text is the open's>
//       devices=<status>,<text hex>
//       endless=<WavegrabStart's status of a run without end>,<text hex>
//       (nothing may reach standard error)
//   configurable_probe LIBRARY burst
//       written=<elements VoltBurst wrote of 10>
//   configurable_probe LIBRARY open-unload DRIVER
//       holds DRIVER loaded, opens an acquisition, unloads the library with
//       it still open: unloaded=<0|1>
#include <cstdint>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "drivers/callconv.h"

namespace {

using LVDLLStatusFn = std::int32_t(KIT_CDECL*)(char*, std::int32_t, void**);
using VoltBurstFn = void(KIT_STDCALL*)(double, std::int32_t, double*, std::int32_t);
using NewFn = std::int32_t(KIT_CDECL*)(std::intptr_t*);
using AcquireFn = std::int32_t(KIT_CDECL*)(std::intptr_t, const char*, std::int32_t, double, double,
                                           double, std::int32_t, double, double*, std::int32_t,
                                           std::int32_t*, char*, std::int32_t);
using OpenFn = std::int32_t(KIT_CDECL*)(std::intptr_t, const char*, std::int32_t, double, double,
                                        double, std::int32_t, char*, std::int32_t);
using ReadFn = std::int32_t(KIT_CDECL*)(std::intptr_t, double, double*, std::int32_t, std::int32_t*,
                                        std::int32_t*, char*, std::int32_t);
using CloseFn = std::int32_t(KIT_CDECL*)(std::intptr_t, char*, std::int32_t);
using ListDevicesFn = std::int32_t(KIT_CDECL*)(char*, std::int32_t, char*, std::int32_t);
using SetNumberFn = std::int32_t(KIT_CDECL*)(std::intptr_t, const char*, double, char*,
                                             std::int32_t);
using SetTextFn = std::int32_t(KIT_CDECL*)(std::intptr_t, const char*, const char*, char*,
                                           std::int32_t);
using StartFn = std::int32_t(KIT_CDECL*)(std::intptr_t, char*, std::int32_t);

void* load(const char* path) {
#ifdef _WIN32
  return reinterpret_cast<void*>(LoadLibraryA(path));
#else
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}

bool unload(void* library) {
#ifdef _WIN32
  return FreeLibrary(static_cast<HMODULE>(library)) != 0;
#else
  return dlclose(library) == 0;
#endif
}

// Through void*: a cast between function types draws a warning.
template <class Function>
Function find(void* library, const char* name) {
#ifdef _WIN32
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
#else
  return reinterpret_cast<Function>(dlsym(library, name));
#endif
}

std::string hex(const char* text) {
  std::string digits;
  char byte[3];
  for (const char* c = text; *c != '\0'; ++c) {
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(*c));
    digits += byte;
  }
  return digits;
}

// The piece form's open of 10 samples, and a read of all of them.
bool open_and_read(void* library) {
  const auto make = find<NewFn>(library, "WavegrabNew");
  const auto open = find<OpenFn>(library, "WavegrabOpen");
  const auto read = find<ReadFn>(library, "WavegrabRead");
  const auto close = find<CloseFn>(library, "WavegrabClose");
  std::intptr_t acquisition = 0;
  if (make == nullptr || open == nullptr || read == nullptr || close == nullptr ||
      make(&acquisition) != 0) {
    return false;
  }
  char opened_text[1024];
  char read_text[1024];
  const std::int32_t opened =
      open(acquisition, "Dev1/ai0", -1, -5, 5, 1000, 10, opened_text, sizeof opened_text);
  double data[10];
  std::int32_t scans = -1;
  std::int32_t finished = -1;
  const std::int32_t got =
      read(acquisition, -1, data, 10, &scans, &finished, read_text, sizeof read_text);
  std::printf(" opened=%ld,%ld,%ld,%d", static_cast<long>(opened), static_cast<long>(got),
              static_cast<long>(finished), std::string(read_text) == opened_text ? 1 : 0);
  return close(acquisition, nullptr, 0) == 0;
}

// A run without end started by the settings, and closed.
bool start_without_end(void* library) {
  const auto make = find<NewFn>(library, "WavegrabNew");
  const auto set_number = find<SetNumberFn>(library, "WavegrabSetNumber");
  const auto set_text = find<SetTextFn>(library, "WavegrabSetText");
  const auto start = find<StartFn>(library, "WavegrabStart");
  const auto close = find<CloseFn>(library, "WavegrabClose");
  std::intptr_t acquisition = 0;
  if (make == nullptr || set_number == nullptr || set_text == nullptr || start == nullptr ||
      close == nullptr || make(&acquisition) != 0 ||
      set_text(acquisition, "channels", "Dev1/ai0", nullptr, 0) != 0 ||
      set_number(acquisition, "rate", 1000, nullptr, 0) != 0 ||
      set_number(acquisition, "samples", 0, nullptr, 0) != 0) {
    return false;
  }
  char text[1024];
  const std::int32_t started = start(acquisition, text, sizeof text);
  std::printf(" endless=%ld,%s", static_cast<long>(started), hex(text).c_str());
  return close(acquisition, nullptr, 0) == 0;
}

int forms(void* library) {
  const auto status_of = find<LVDLLStatusFn>(library, "LVDLLStatus");
  const auto acquire = find<AcquireFn>(library, "WavegrabAcquire");
  const auto list_devices = find<ListDevicesFn>(library, "WavegrabListDevices");
  if (status_of == nullptr || acquire == nullptr || list_devices == nullptr) return 3;
  char text[1024];
  std::printf("status=%ld", static_cast<long>(status_of(text, sizeof text, nullptr)));
  double data[10];
  std::int32_t samples = -1;
  const std::int32_t acquired =
      acquire(0, "Dev1/ai0", -1, -5, 5, 1000, 10, -1, data, 10, &samples, text, sizeof text);
  std::printf(" acquire=%ld,%ld,%s", static_cast<long>(acquired), static_cast<long>(samples),
              hex(text).c_str());
  if (!open_and_read(library)) return 3;
  const std::int32_t listed = list_devices(nullptr, 0, text, sizeof text);
  std::printf(" devices=%ld,%s", static_cast<long>(listed), hex(text).c_str());
  if (!start_without_end(library)) return 3;
  std::printf("\n");
  return 0;
}

int burst(void* library) {
  const auto volt_burst = find<VoltBurstFn>(library, "VoltBurst");
  if (volt_burst == nullptr) return 3;
  double data[10];
  for (double& value : data) value = -1234.5;
  volt_burst(1000.0, 10, data, 10);
  int written = 0;
  for (const double value : data) written += value != -1234.5;
  std::printf("written=%d\n", written);
  return 0;
}

int open_then_unload(void* library, const char* driver) {
  // Held, so that only the library goes: its unload must leave the task to
  // the driver and free the acquisition (a leak check would see it).
  if (load(driver) == nullptr) return 3;
  const auto make = find<NewFn>(library, "WavegrabNew");
  const auto open = find<OpenFn>(library, "WavegrabOpen");
  if (make == nullptr || open == nullptr) return 3;
  std::intptr_t acquisition = 0;
  if (make(&acquisition) != 0 ||
      open(acquisition, "Dev1/ai0", -1, -5, 5, 1000, 1000, nullptr, 0) != 0) {
    return 3;
  }
  std::printf("unloaded=%d\n", unload(library) ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  void* library = load(argv[1]);
  if (library == nullptr) {
    std::printf("cannot load %s\n", argv[1]);
    return 3;
  }
  const std::string command = argv[2];
  if (command == "forms") return forms(library);
  if (command == "burst") return burst(library);
  if (command == "open-unload" && argc == 4) return open_then_unload(library, argv[3]);
  return 2;
}
