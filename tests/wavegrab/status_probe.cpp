// Loads a Wavegrab library by path at run time and reports what its exports
// do, for status_test.py, which runs it beside the driver and without one.
//
//   status_probe LIBRARY status CASE...   CASE: <statusTextLen|null>:<none|given>
//       one line per case: status=<n> module=<driver|null|other|unchanged|not-asked> text=<hex>
//       (the buffer, statusTextLen bytes but at least 256, guard-filled before the call)
//   status_probe LIBRARY burst RATE COUNT LEN
//       written=<elements of a guard-filled array that VoltBurst changed>
//       result=<VoltBurstResult's status> source=<its text, hex>
//   status_probe LIBRARY unload
//       an acquisition, the library unloaded, loaded again and another
//       acquisition: written=<n> driver=<released|kept|other> written=<n>
//       reloaded=<same|other> (the driver module against the first one)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "drivers/callconv.h"

namespace {

using VoltBurstFn = void(KIT_STDCALL*)(double, std::int32_t, double*, std::int32_t);
using LVDLLStatusFn = std::int32_t(KIT_CDECL*)(char*, std::int32_t, void**);
using VoltBurstResultFn = std::int32_t(KIT_CDECL*)(char*, std::int32_t);

constexpr std::size_t kTextBuffer = 256;
constexpr unsigned char kTextGuard = 0xAA;
constexpr double kArrayGuard = -1234.5;
void* const kUnchangedModule = reinterpret_cast<void*>(std::uintptr_t{1});

struct Library {
  void* handle = nullptr;
  void close() const {
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(handle));
#else
    dlclose(handle);
#endif
  }
  void* find(const char* name) const {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
  }
};

Library load(const char* path) {
#ifdef _WIN32
  return {reinterpret_cast<void*>(LoadLibraryA(path))};
#else
  return {dlopen(path, RTLD_NOW | RTLD_LOCAL)};
#endif
}

// The driver module as the process has it loaded, if at all.
void* loaded_driver() {
#ifdef _WIN32
  return reinterpret_cast<void*>(GetModuleHandleA(KIT_NIDAQMX_RUNTIME_NAME));
#else
  void* handle = dlopen(KIT_NIDAQMX_RUNTIME_NAME, RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle;
#endif
}

const char* module_outcome(bool asked, void* module) {
  if (!asked) return "not-asked";
  if (module == kUnchangedModule) return "unchanged";
  if (module == nullptr) return "null";
  return module == loaded_driver() ? "driver" : "other";
}

int status_cases(const Library& library, int count, char** cases) {
  const auto status_of = reinterpret_cast<LVDLLStatusFn>(library.find("LVDLLStatus"));
  if (status_of == nullptr) return 3;
  for (int i = 0; i < count; ++i) {
    const std::string c = cases[i];
    const std::string length = c.substr(0, c.find(':'));
    const bool asked = c.substr(c.find(':') + 1) == "given";
    const bool no_buffer = length == "null";
    const std::int32_t size =
        no_buffer ? static_cast<std::int32_t>(kTextBuffer) : std::atoi(length.c_str());
    // Guards beyond the size the call is given, at least kTextBuffer bytes in all.
    std::vector<unsigned char> text(std::max<std::size_t>(kTextBuffer, size > 0 ? size : 0),
                                    kTextGuard);
    void* module = kUnchangedModule;
    const std::int32_t status =
        status_of(no_buffer ? nullptr : reinterpret_cast<char*>(text.data()), size,
                  asked ? &module : nullptr);
    std::printf("status=%ld module=%s text=", static_cast<long>(status),
                module_outcome(asked, module));
    for (unsigned char byte : text) std::printf("%02x", byte);
    std::printf("\n");
  }
  return 0;
}

int burst(const Library& library, double rate, std::int32_t count, std::int32_t len) {
  const auto volt_burst = reinterpret_cast<VoltBurstFn>(library.find("VoltBurst"));
  const auto result_of = reinterpret_cast<VoltBurstResultFn>(library.find("VoltBurstResult"));
  if (volt_burst == nullptr || result_of == nullptr) return 3;
  std::vector<double> array(len > 0 ? static_cast<std::size_t>(len) : 0, kArrayGuard);
  volt_burst(rate, count, array.data(), len);
  int written = 0;
  for (double value : array) written += value != kArrayGuard;
  std::printf("written=%d\n", written);
  char source[4096];
  const std::int32_t result = result_of(source, sizeof source);
  std::printf("result=%ld source=", static_cast<long>(result));
  for (const char* c = source; *c != '\0'; ++c) std::printf("%02x", static_cast<unsigned char>(*c));
  std::printf("\n");
  return 0;
}

// The driver before and after the library's unload, and again after the
// library is loaded anew and makes a call.
int unload(const char* path, const Library& library) {
  if (burst(library, 1000.0, 10, 10) != 0) return 3;
  void* const first = loaded_driver();
  if (first == nullptr) return 3;
  library.close();
  void* const after_unload = loaded_driver();
  std::printf("driver=%s\n", after_unload == nullptr ? "released"
                             : after_unload == first ? "kept"
                                                     : "other");
  const Library again = load(path);
  if (again.handle == nullptr || burst(again, 1000.0, 10, 10) != 0) return 3;
  std::printf("reloaded=%s\n", loaded_driver() == first ? "same" : "other");
  again.close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const Library library = load(argv[1]);
  if (library.handle == nullptr) {
    std::printf("cannot load %s\n", argv[1]);
    return 3;
  }
  const std::string command = argv[2];
  if (command == "status") return status_cases(library, argc - 3, argv + 3);
  if (command == "unload") return unload(argv[1], library);
  if (command == "burst" && argc == 6) {
    return burst(library, std::atof(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  }
  return 2;
}
