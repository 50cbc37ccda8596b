// Loads Pointread as Python's ctypes loads a library by full path, after the
// card driver DRIVER when one is given (also by full path, as the Python
// package loads it first), takes one reading, and prints the reading's
// outcome and the full path of every loaded module named like the card
// driver: the one Pointread's import was bound to.
//
//   card_driver_binding_probe POINTREAD [DRIVER]
#include <windows.h>
// After windows.h, whose types it takes.
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pointread.h"

namespace {

// ctypes' flags for a path with a folder (Python 3.8 and later); the values
// are the platform's, named here for a toolchain that may lack them.
constexpr DWORD kSearchDllLoadDir = 0x00000100;
constexpr DWORD kSearchDefaultDirs = 0x00001000;

HMODULE load_as_ctypes_does(const char* path) {
  return LoadLibraryExA(path, nullptr, kSearchDllLoadDir | kSearchDefaultDirs);
}

using OnePointStatus = int32_t(POINTREAD_CDECL*)(uint16_t, uint16_t, double*, int32_t*, char*,
                                                 int32_t);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: card_driver_binding_probe POINTREAD [DRIVER]\n");
    return 2;
  }
  if (argc == 3 && load_as_ctypes_does(argv[2]) == nullptr) {
    std::printf("driver not loaded, error %lu\n", GetLastError());
    return 1;
  }
  const HMODULE pointread = load_as_ctypes_does(argv[1]);
  if (pointread == nullptr) {
    std::printf("Pointread not loaded, error %lu\n", GetLastError());
    return 1;
  }
  using AnyFunction = void (*)();
  const auto one_point = reinterpret_cast<OnePointStatus>(
      reinterpret_cast<AnyFunction>(GetProcAddress(pointread, "AI_OnePointStatus")));
  double volts = 0;
  int32_t status = 0;
  char step[64] = "";
  const bool taken = one_point != nullptr && one_point(0, 3, &volts, &status, step, sizeof step);
  std::printf("reading %s %.17g\n", taken ? "taken" : "refused", volts);
  const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (modules == INVALID_HANDLE_VALUE) return 1;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32First(modules, &module); more; more = Module32Next(modules, &module)) {
    if (_stricmp(module.szModule, KIT_D2KDASK_FILE) == 0) {
      std::printf("card driver %s\n", module.szExePath);
    }
  }
  CloseHandle(modules);
  return 0;
}
