// A library named like the acquisition driver, planted where Wavegrab must
// never look for it (a host's current directory): loading it leaves the
// file "planted-driver-loaded" in the current directory.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    const HANDLE marker = CreateFileA("planted-driver-loaded", GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  }
  return TRUE;
}
#else
#include <cstdio>

namespace {

__attribute__((constructor)) void leave_marker() {
  if (std::FILE* marker = std::fopen("planted-driver-loaded", "w")) std::fclose(marker);
}

}  // namespace
#endif
