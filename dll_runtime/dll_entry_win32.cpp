// The entry point of every DLL of the kit: the C run-time's own, which runs
// the DLL's DllMain, and at FreeLibrary, once that has done its unload work,
// the release of what the statically linked C++ run-time keeps per load and
// frees nowhere: libstdc++'s emergency exception pool, through its own
// release call, and libgcc_eh's locks, thread key and memory
// (gcc_eh_resources_win32.cpp). Both are weak references: a DLL that has not
// linked them gets neither. Process exit releases nothing: the other threads
// were ended wherever they were, and the system takes everything back.
#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);
extern "C" void kit_gcc_eh_release() __asm__("kit_gcc_eh_release") __attribute__((weak));
namespace __gnu_cxx {
void __freeres() __attribute__((weak));
}  // namespace __gnu_cxx

// Named alike on every target, for the linker's -e (CMakeLists.txt).
extern "C" BOOL WINAPI kit_dll_entry(HANDLE module, DWORD reason,
                                     LPVOID reserved) __asm__("kit_dll_entry");

extern "C" BOOL WINAPI kit_dll_entry(HANDLE module, DWORD reason, LPVOID reserved) {
  const BOOL result = DllMainCRTStartup(module, reason, reserved);
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    if (__gnu_cxx::__freeres != nullptr) __gnu_cxx::__freeres();
    if (kit_gcc_eh_release != nullptr) kit_gcc_eh_release();
  }
  return result;
}
